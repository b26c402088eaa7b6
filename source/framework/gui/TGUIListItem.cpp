/*
 * Implements the list entry: Create sets the value text, the two timers are kept as absolute
 * deadlines on the application clock, and each Update checks them before running the base update.
 * A passed showtime hides the item once. A passed lifetime removes the item from the list it
 * belongs to and from the GUI, and skips the base update. Drawing writes the value in the object's
 * font at its content position.
 */
#include "framework/gui/TGUIListItem.h"

#include "framework/event/TEventBase.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUISprites.h"
#include "framework/gui/TGUIListBase.h"
#include "framework/gui/TGUIManager.h"
#include "framework/time/Time.h"

ORBIVANE_DEFINE_CLASS(TGUIListItem, [](TClassBuilder<TGUIListItem>& c) {
    c.Field("lifetime", &TGUIListItem::lifetime);
    c.Field("initialLifetime", &TGUIListItem::initialLifetime);
    c.Field("showtime", &TGUIListItem::showtime);
    c.Field("initialShowtime", &TGUIListItem::initialShowtime);
    c.Field("valueColor", &TGUIListItem::valueColor);
    c.Field("extra", &TGUIListItem::extra);
    c.Field("positionNumber", &TGUIListItem::positionNumber);
    c.Field("_listItemFlags", &TGUIListItem::_listItemFlags);
})

TGUIListItem::TGUIListItem() {
    valueColor = std::make_shared<TColor>(0, 0, 0, 1.0f);
}

std::shared_ptr<TGUIListItem> TGUIListItem::Create(const TVec2D* position, const TVec2D* dimension,
                                                   const std::string& text) {
    CreateBase(position, dimension, "");
    SetValue(text);
    return std::static_pointer_cast<TGUIListItem>(Self());
}

std::shared_ptr<TGUIListItem> TGUIListItem::SetExtra(const TObjectPtr& object) {
    extra = object;
    return std::static_pointer_cast<TGUIListItem>(Self());
}

void TGUIListItem::SetLifetime(int32_t ms) {
    initialLifetime = ms;
    // The deadline is absolute: with the clock at 5000 and ms at 300, lifetime becomes 5300. A
    // value of 0 turns the check in Update off.
    lifetime = ms > 0 ? Time::GetTimeGone() + ms : 0;
}

void TGUIListItem::SetShowtime(int32_t ms) {
    initialShowtime = ms;
    showtime = ms > 0 ? Time::GetTimeGone() + ms : 0;
}

std::shared_ptr<TGUIListBase> TGUIListItem::GetList() const {
    const auto panel = Parent();
    // The item sits in the list's entries panel, so the list is the panel's parent.
    return panel ? ObjectAs<TGUIListBase>(panel->Parent()) : nullptr;
}

int32_t TGUIListItem::onClick(const std::shared_ptr<TEventBase>& event) {
    TGUIobject::onClick(event);
    _listItemFlags &= ~ITEM_SELECTED_BY_CLICK;
    Fire("GUIListItem.onClick", event->GetData());
    return 0;
}

void TGUIListItem::Update() {
    const int64_t now = Time::GetTimeGone();
    if (showtime > 0 && now > showtime) {
        // Zeroing the deadline before hiding makes the hide happen only once.
        showtime = 0;
        Hide();
    }
    if (lifetime > 0 && now > lifetime) {
        lifetime = 0;
        if (const auto list = GetList()) {
            list->RemoveItem(std::static_pointer_cast<TGUIListItem>(Self()));
        }
        Remove();
        // Returning here keeps the removed item from running the base update.
        return;
    }
    TGUIobject::Update();
}

void TGUIListItem::DrawContent() {
    DrawValue();
}

void TGUIListItem::DrawValue() {
    const auto font = GetFont();
    if (!font) {
        return;
    }
    TGUIDrawScope scope(GetScreenAlpha());
    font->draw(value, GetContentScreenX(), GetContentScreenY(), valueColor.get());
}
