#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>

class TMatch;
class TRectangle;

// The small map of the whole playfield in the HUD's right panel: a pixel
// per planet in its owner's colour and an outline of the part of the
// playfield the view shows. Pressing or holding the left button on it
// centres the view on that point.
class TMinimap : public TObject {
    ORBIVANE_CLASS(TMinimap, TObject)
public:
    TMinimap();

    // The scales for the match's playfield; with the left button hit or
    // held over the map (and no modal window open) the view moves there.
    virtual void Update(TMatch& match);
    // Black ground, the planets, and the view outline when the view shows
    // less than the whole playfield. The colour is white afterwards.
    virtual void Render(const TMatch& match);
    // The outline of the visible part in palette 10.
    virtual void RenderViewportRect(const TMatch& match);

    std::shared_ptr<TRectangle> area;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float spaceViewportScaleX = 1.0f;
    float spaceViewportScaleY = 1.0f;
};
