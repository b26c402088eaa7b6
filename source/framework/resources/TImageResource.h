#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "platform/TImage.h"

#include <memory>

// A platform image as a registry entry (the registry holds game objects).
class TImageResource : public TObject {
    ORBIVANE_CLASS(TImageResource, TObject)
public:
    TImageResource() = default;
    static std::shared_ptr<TImageResource> Create(std::shared_ptr<TImage> image);
    std::shared_ptr<TImage> image;
};
