#pragma once

#include "framework/gui/TGUIobject.h"
#include "framework/screens/TScreen.h"

#include <memory>
#include <string>
#include <vector>

class TGUIButton;
class TGUISlider;

// A developer's screen ("orbivane --gallery") showing every basic widget
// in its states: buttons (plain, with hover and pressed sprites, sized by
// their text, disabled), checkboxes, arrow buttons, sliders of every kind,
// labels, a panel with text, two overlapping buttons and a panel clipping
// a child that reaches beyond it. Every widget event is logged ("Gallery:
// guiobject.onclick Plain button=1"), the last one also at the bottom of
// the screen. It does not take Escape, so Escape here ends the game
// (unless a text field or an open drop-down takes it).
class TScreen_Gallery : public TScreen {
    ORBIVANE_CLASS(TScreen_Gallery, TScreen)
public:
    // The screen state its widgets are limited to.
    static constexpr const char* STATE = "gallery";
    // The state of the second page (lists, inputs, tooltips, game widgets).
    static constexpr const char* PAGE_TWO_STATE = "gallery2";

    TScreen& Init(const std::string& newName) override;
    void Render() override;
    void Update() override;
    void Kill() override {}

    // The widget shown under that name, or null.
    TGUIobjectPtr Find(const std::string& widgetName) const;
    // The last event line, as shown on screen.
    const std::string& LastEvent() const { return lastEvent; }
    // Page Down switches between the two pages.
    void SetPage(int32_t newPage) { page = newPage == 1 ? 1 : 0; }
    std::string CurrentState() const;

private:
    void build();
    void listen();
    // Keeps the widget under its name (stored in its data as "name").
    template <class T>
    std::shared_ptr<T> keep(const std::shared_ptr<T>& widget, const std::string& widgetName);

    std::vector<TGUIobjectPtr> widgets;
    std::vector<TEventListenerLinkPtr> listeners;
    std::string lastEvent;
    int32_t page = 0;
};
