#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>

class TSoundSourcePosition;

// How an effect is played: its volume, pan and depth, either fixed (the
// force flags) or worked out from the distance between source and listener.
class TSfxSettings : public TObject {
    ORBIVANE_CLASS(TSfxSettings, TObject)
public:
    // Non-zero: the default value below is used instead of a computed one.
    float forceVolume = 0.0f;
    float forcePan = 0.0f;
    float forceDepth = 0.0f;
    float defaultVolume = 1.0f;
    float defaultPan = 0.0f;
    float defaultDepth = 0.0f;
    // Closer than this the volume is `nearbyRangeVolume` (-1: never).
    int32_t nearbyDistanceRange = -1;
    // Farther than this the volume is `minVolume`.
    int32_t maxDistanceRange = 1000;
    float nearbyRangeVolume = 1.0f;
    float midRangeVolume = 0.8f;
    float minVolume = 0.0f;

    static std::shared_ptr<TSfxSettings> Create() { return std::make_shared<TSfxSettings>(); }
    virtual float GetVolume() const { return defaultVolume; }
    // The volume for the distance between the two centres (in space): from
    // `midRangeVolume` at the source down to 0 at `maxDistanceRange`.
    virtual float GetVolumeByDistance(const TSoundSourcePosition* source,
                                      const TSoundSourcePosition* receiver) const;
};
