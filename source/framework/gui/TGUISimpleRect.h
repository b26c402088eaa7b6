#pragma once

#include "framework/gui/TGUIobject.h"

#include <memory>
#include <string>

// An empty rectangle: an area that takes the mouse and draws nothing.
class TGUISimpleRect : public TGUIobject {
    ORBIVANE_CLASS(TGUISimpleRect, TGUIobject)
public:
    std::shared_ptr<TGUISimpleRect> Create(const TVec2D* position, const TVec2D* dimension,
                                           const std::string& limitState);
    void DrawContent() override {}
    // Fills the content rectangle at half alpha (for looking at layouts).
    void DrawDebug();
};
