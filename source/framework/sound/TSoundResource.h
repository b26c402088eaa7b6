#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <memory>

class TAudioSound;

// A loaded sound effect as a game object (what the sound loader hands the
// registry back).
class TSoundResource : public TObject {
    ORBIVANE_CLASS(TSoundResource, TObject)
public:
    TSoundResource() = default;
    static std::shared_ptr<TSoundResource> Create(std::shared_ptr<TAudioSound> sound);
    std::shared_ptr<TAudioSound> sound;
};
