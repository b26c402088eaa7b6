/*
 * Provides the entries of a drop-down list as select-list items that do not take the focus when
 * pressed. A left click still goes through the base item's handling and is also passed on as a
 * "GUIDropDownItem.onClick" event carrying only {"button": 1}. The item's width reaches from its
 * own x to the right edge of its parent panel. Its value is drawn inset by 2 on both sides.
 */
#include "framework/gui/TGUIDropDownItem.h"

#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUISprites.h"
#include "framework/gui/TGUIListBase.h"
#include "framework/gui/TGUIScrollablePanel.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TGUIDropDownItem, [](TClassBuilder<TGUIDropDownItem>&) {})

std::shared_ptr<TGUIListItem> TGUIDropDownItem::Create(const TVec2D* position, const TVec2D* dimension,
                                                       const std::string& text) {
    // The 80 x 20 default is used only when no dimension is passed.
    const TVec2D defaultSize(80, 20);
    TGUISelectListItem::Create(position, dimension ? dimension : &defaultSize, text);
    setOption(WOPT_FOCUS_ON_PRESS, false);
    return std::static_pointer_cast<TGUIListItem>(Self());
}

int32_t TGUIDropDownItem::onClick(const std::shared_ptr<TEventBase>& event) {
    TGUISelectListItem::onClick(event);
    const auto payload = event->GetData();
    if (payload && payload->GetInt("button") == 1) {
        // The new payload carries only the button, not the original event's data.
        auto data = std::make_shared<TData>();
        data->AddNumber("button", 1);
        Fire("GUIDropDownItem.onClick", data);
    }
    return 0;
}

float TGUIDropDownItem::GetScreenWidth() const {
    const auto panel = Parent();
    if (!panel) {
        return TGUISelectListItem::GetScreenWidth();
    }
    // The width runs from the item's x to the parent's right edge: a 200-wide panel with the item
    // at x 10 gives 190, and never less than 0.
    return std::max(0.0f, panel->rect->GetW() - rect->GetX());
}

void TGUIDropDownItem::DrawValue() {
    const auto font = GetFont();
    if (!font) {
        return;
    }
    TGUIDrawScope scope(GetScreenAlpha());
    const float x = GetContentScreenX() + 2.0f;
    // Two pixels come off each side, so the width shrinks by 4.
    const float w = std::max(0.0f, GetContentScreenWidth() - 4.0f);
    font->drawBlock(value, x, GetContentScreenY(), w, GetContentScreenHeight(), ALIGN_LEFT_CENTER.get(),
                    valueColor.get());
}
