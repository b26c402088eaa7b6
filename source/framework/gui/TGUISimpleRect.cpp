/*
 * Builds an empty rectangle widget and registers it with the GUI manager. The base is created
 * without a dimension, and the size is applied afterwards through Resize.
 */
#include "framework/gui/TGUISimpleRect.h"

#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUISprites.h"
#include "framework/gui/TGUIManager.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TGUISimpleRect, NoMembers<TGUISimpleRect>)

std::shared_ptr<TGUISimpleRect> TGUISimpleRect::Create(const TVec2D* position, const TVec2D* dimension,
                                                       const std::string& limitState) {
    CreateBase(position, nullptr, limitState);
    // A missing dimension passes -1 for both sides to Resize.
    Resize(dimension ? dimension->x : -1.0f, dimension ? dimension->y : -1.0f);
    auto self = std::static_pointer_cast<TGUISimpleRect>(Self());
    GUIManager().Add(self);
    return self;
}

void TGUISimpleRect::DrawDebug() {
    // The half alpha applies only inside this scope, so only this rectangle is drawn at half
    // alpha.
    TGUIDrawScope scope(0.5f);
    Platform().DrawRect(GetContentScreenX(), GetContentScreenY(), GetContentScreenWidth(),
                        GetContentScreenHeight());
}
