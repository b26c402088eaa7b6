#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "platform/TPixmap.h"

#include <memory>

// A pixmap as a registry entry (the registry holds game objects).
class TPixmapResource : public TObject {
    ORBIVANE_CLASS(TPixmapResource, TObject)
public:
    TPixmapResource() = default;
    static std::shared_ptr<TPixmapResource> Create(std::shared_ptr<TPixmap> pixmap);
    std::shared_ptr<TPixmap> pixmap;
};
