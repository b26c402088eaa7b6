/*
 * Builds a screen of sample widgets on two GUI states, "gallery" and "gallery2", and records the
 * events they raise. Init sets the fade-in and runs the base init, then build creates and names
 * every widget through keep, and listen registers one listener for each trigger in LOGGED_EVENTS.
 * keep stores each name in the widget's data and holds the widget in the widgets list, so Find and
 * the listeners both rely on it. The listeners turn an event from a named widget into a text line
 * kept in lastEvent, which Render draws at the bottom. Update and Render pass only the current
 * page's state to the GUI manager, and Page Down flips the page.
 */
#include "game/screens/TScreen_Gallery.h"
#include "game/screens/GalleryListsPage.h"

#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/gui/TGUIArrowButton.h"
#include "framework/gui/TGUIBackgroundBox.h"
#include "framework/gui/TGUIButton.h"
#include "framework/gui/TGUICheckBox.h"
#include "framework/gui/TGUILabel.h"
#include "framework/gui/TGUIManager.h"
#include "framework/gui/TGUIPanel.h"
#include "framework/gui/TGUISlider.h"
#include "framework/input/TKeyManager.h"
#include "framework/log/TLogger.h"
#include "framework/screens/TScreenFaderRectGrid.h"
#include "platform/TPlatform.h"

// Registers the class with no reflected fields.
ORBIVANE_DEFINE_CLASS(TScreen_Gallery, NoMembers<TScreen_Gallery>)

namespace {

// The events the gallery writes down (per-update ones like "OnMouseOver" are left out).
const char* const LOGGED_EVENTS[] = {
    "guiobject.OnMouseEnter",  "guiobject.OnHit",           "guiobject.OnClick",
    "guiobject.OnSingleClick", "guiobject.OnDoubleClick",   "guiobject.OnScrollwheel",
    "guibutton.OnClick",       "guiCheckBox.onSetChecked",  "guiobject.onChangeValue",
    "guiobject.onSetFocus",    "guiobject.onRemoveFocus",   "guiinput.onChangeValue",
    "guiobject.onChange",      "GUIDropDown.onSelectEntry",
};

TVec2D At(float x, float y) {
    return TVec2D(x, y);
}

// A width and height of -1 are passed through unchanged, as the "Sized" button below does before
// it switches to sizing by its text.
std::shared_ptr<TGUIButton> Button(float x, float y, float w, float h, const std::string& text) {
    const TVec2D position = At(x, y), dimension = At(w, h);
    return std::make_shared<TGUIButton>()->Create(&position, &dimension, text, TScreen_Gallery::STATE);
}

std::shared_ptr<TGUICheckBox> CheckBox(float x, float y, const std::string& text) {
    const TVec2D position = At(x, y), dimension = At(70, 20);
    return std::make_shared<TGUICheckBox>()->Create(&position, &dimension, text, TScreen_Gallery::STATE);
}

// The caption "0" is replaced at once: the range is fixed at 0..100 and the value is set as
// formatted text, so a value of 30 puts the knob at 30 percent.
std::shared_ptr<TGUISlider> Slider(float x, float y, float w, float h, double value) {
    const TVec2D position = At(x, y), dimension = At(w, h);
    auto slider = std::make_shared<TGUISlider>()->Create(&position, &dimension, "0", TScreen_Gallery::STATE);
    slider->SetValueRange(0, 100);
    slider->SetValue(TNumber::FormatDouble(value));
    return slider;
}

// Every label starts at 100 by 12; a caller needing a wider label resizes it afterwards.
std::shared_ptr<TGUILabel> Label(float x, float y, const std::string& text) {
    const TVec2D position = At(x, y);
    auto label = std::make_shared<TGUILabel>()->Create(&position, text, TColor::Create(230, 230, 230),
                                                       TScreen_Gallery::STATE);
    label->Resize(100, 12);
    return label;
}

// The background box sits at 0,0 with the panel's own size, so it covers the panel exactly.
std::shared_ptr<TGUIPanel> Panel(float x, float y, float w, float h) {
    const TVec2D position = At(x, y), dimension = At(w, h), none = At(0, 0);
    auto panel = std::make_shared<TGUIPanel>()->Create(&position, &dimension, TScreen_Gallery::STATE);
    panel->SetBackground(std::make_shared<TGUIBackgroundBox>()->Create(&none, &dimension, ""));
    return panel;
}

} // namespace

// listen calls shared_from_this, so Init must run on a gallery already owned by a shared_ptr, and
// build must run first so that the widgets carry their names.
TScreen& TScreen_Gallery::Init(const std::string& newName) {
    fadeInEffect = std::make_shared<TScreenFaderRectGrid>();
    TScreen::Init(newName);
    build();
    listen();
    return *this;
}

// The name is stored under "name" in the widget's data; the listeners ignore any widget whose name
// is empty, and Find looks it up there.
template <class T>
std::shared_ptr<T> TScreen_Gallery::keep(const std::shared_ptr<T>& widget, const std::string& widgetName) {
    widget->data->AddString("name", widgetName);
    widgets.push_back(widget);
    return widget;
}

void TScreen_Gallery::build() {
    keep(Label(8, 3, "Widget gallery"), "Title");
    // Buttons: plain, with their own hover and pressed sprites, sized by their text, disabled.
    keep(Button(8, 16, 50, 15, "Plain"), "Plain");
    keep(Button(63, 16, 50, 15, "Small"), "Small")->spriteName = "gui.button.small";
    auto sized = keep(Button(118, 16, -1, -1, "Sized by its text"), "Sized");
    sized->SetAutoSizeMode(TGUIButton::AUTO_SIZE_MODE_TEXT, TGUIButton::AUTO_SIZE_MODE_NONE);
    keep(Button(228, 16, 50, 15, "Disabled"), "Disabled button")->disable();
    // Checkboxes and arrows.
    keep(CheckBox(8, 37, "Sound"), "Sound");
    keep(CheckBox(83, 37, "Music"), "Music")->SetChecked(true, false);
    auto off = keep(CheckBox(158, 37, "Off"), "Disabled checkbox");
    off->disable();
    const char* directions[] = {"Left", "Up", "Right", "Down"};
    // The four arrows sit at x 228, 245, 262 and 279: 15 wide with a 2 px gap between them.
    for (int i = 0; i < 4; ++i) {
        const TVec2D position = At(228.0f + 17.0f * static_cast<float>(i), 37), dimension = At(15, 15);
        keep(std::make_shared<TGUIArrowButton>()->Create(&position, &dimension, directions[i], STATE),
             std::string("Arrow ") + directions[i]);
    }
    // Sliders: continuous, stepped and drawn in cells, right to left, disabled, upright.
    keep(Slider(8, 62, 140, 16, 30), "Slider");
    auto stepped = keep(Slider(158, 62, 140, 16, 60), "Stepped slider");
    // With 10 steps the value moves in steps of 10 across the 0..100 range, and the discrete mode
    // draws them as cells.
    stepped->steps = 10;
    stepped->SetRenderMode(TGUISlider::RENDERMODE_DISCRETE);
    keep(Slider(8, 82, 140, 16, 70), "Leftward slider")->SetDirection(TGUISlider::DIRECTION_LEFT);
    keep(Slider(158, 82, 140, 16, 40), "Disabled slider")->disable();
    // 14 wide and 60 tall, so it stands upright beside the other sliders.
    keep(Slider(302, 62, 14, 60, 50), "Upright slider")->SetDirection(TGUISlider::DIRECTION_UP);
    // Labels.
    keep(Label(8, 102, "A label"), "Label");
    auto withSprite = keep(Label(100, 102, "Label with a sprite"), "Sprite label");
    withSprite->Resize(150, 12);
    withSprite->SetSpriteName("gfx_gui_icon_check");
    withSprite->SetValueSpriteMode(TGUILabel::MODE_SPRITE_LEFT_OF_TEXT);
    // A panel with text, two overlapping buttons (the later one on top), and
    // a panel whose child reaches beyond it and is clipped to it.
    keep(Panel(8, 120, 90, 40), "Panel")->SetValue("Panel text");
    // "Below" spans x 106..166 and y 122..137, and "Above", created later, covers x 126..166 and y
    // 130..137 of it.
    keep(Button(106, 122, 60, 15, "Below"), "Below");
    keep(Button(126, 130, 60, 15, "Above"), "Above");
    auto clipping = keep(Panel(196, 120, 110, 40), "Clipping panel");
    // Inside the 110 px wide panel the button reaches from 60 to 140, so its last 30 px lie
    // outside the panel and are clipped.
    auto clipped = keep(Button(60, 20, 80, 15, "Clipped"), "Clipped");
    clipping->AddChild(clipped);
    // The second page's widgets go through keep as well, so Find and the event log work on both
    // pages.
    BuildListsGalleryPage(PAGE_TWO_STATE, [this](const TGUIobjectPtr& widget, const std::string& widgetName) {
        keep(widget, widgetName);
    });
    // Children are drawn inside the panel's viewport; the viewport is reset only when
    // RestrictViewport reports that it took effect.
    clipping->_customDrawChildren = [](TGUIobject& panel) {
        const int32_t restricted = panel.RestrictViewport();
        panel.DrawChildren();
        if (restricted) {
            panel.ResetViewport();
        }
        return 1;
    };
}

void TScreen_Gallery::listen() {
    for (const char* trigger : LOGGED_EVENTS) {
        // The listeners hold the gallery weakly: they may outlive it at exit,
        // when the event bus is gone and must not be written to.
        const std::weak_ptr<TScreen_Gallery> weak =
            std::static_pointer_cast<TScreen_Gallery>(shared_from_this());
        // shared_from_this runs once for each trigger, but every listener holds the same gallery
        // through its weak pointer.
        listeners.push_back(EventManager().registerListenerFunction(trigger, [weak](const auto& event) {
            const auto self = weak.lock();
            if (!self) {
                return 0;
            }
            const auto widget = ObjectAs<TGUIobject>(event->GetSender());
            // Only widgets passed through keep have a name, so events from unnamed widgets leave
            // no line.
            if (!widget || widget->data->GetString("name").empty()) {
                return 0;
            }
            std::string line = event->getTrigger() + " " + widget->data->GetString("name");
            // The optional "button" and "checked" entries of the payload are added as integers,
            // for example " checked=1".
            if (const auto payload = event->GetData()) {
                for (const char* key : {"button", "checked"}) {
                    if (payload->Get(key)) {
                        line += std::string(" ") + key + "=" + std::to_string(payload->GetInt(key));
                    }
                }
            }
            // The value is chosen in this order: for a value change the widget's current value,
            // otherwise a "value" entry in the payload, otherwise for a drop-down selection the
            // widget's value.
            if (event->isTrigger("guiobject.onChangeValue")) {
                line += " value=" + widget->GetValue();
            } else if (const auto payload = event->GetData(); payload && payload->Get("value")) {
                line += " value=" + payload->GetString("value");
            } else if (event->isTrigger("GUIDropDown.onSelectEntry")) {
                line += " value=" + widget->GetValue();
            }
            self->lastEvent = line;
            TLogger::Log("Gallery", line, LOG_INFO);
            return 0;
        }));
    }
}

// A linear search that returns the first widget with that name, in creation order.
TGUIobjectPtr TScreen_Gallery::Find(const std::string& widgetName) const {
    for (const TGUIobjectPtr& widget : widgets) {
        if (widget->data->GetString("name") == widgetName) {
            return widget;
        }
    }
    return nullptr;
}

std::string TScreen_Gallery::CurrentState() const {
    return page == 0 ? STATE : PAGE_TWO_STATE;
}

// The key is reset after the hit so one press flips the page only once; focus is cleared when
// leaving the page that holds the focused widget.
void TScreen_Gallery::Update() {
    if (KeyManager().isHit(KEY_PAGEDOWN)) {
        KeyManager().resetKey(KEY_PAGEDOWN);
        page = 1 - page;
        GUIManager().ResetFocus();
    }
    GUIManager().Update(CurrentState());
}

void TScreen_Gallery::Render() {
    TPlatform& platform = Platform();
    const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    // Alpha blending, so disabled widgets show their reduced alpha.
    const int blend = platform.GetBlend();
    platform.SetBlend(ALPHABLEND);
    platform.SetAlpha(1.0f);
    platform.SetColor(24, 30, 48);
    platform.DrawRect(0, 0, static_cast<float>(graphics.GetWidth()),
                      static_cast<float>(graphics.GetHeight()));
    platform.SetColor(255, 255, 255);
    GUIManager().Draw(CurrentState());
    // The last event line is drawn in a 312 by 12 box at y 186; nothing is drawn before the first
    // event or without a default font.
    if (const auto font = GUIManager().GetDefaultFont(); font && !lastEvent.empty()) {
        const TColor color(255, 230, 120);
        font->drawBlock(lastEvent, 4, 186, 312, 12, ALIGN_LEFT_CENTER.get(), &color);
    }
    platform.SetBlend(blend);
}
