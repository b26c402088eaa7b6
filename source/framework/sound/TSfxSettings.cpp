/*
 * Registers the settings fields for the class system and works out an effect's volume from the
 * distance between the source and listener centres.
 */
#include "framework/sound/TSfxSettings.h"

#include "framework/base/TNumber.h"
#include "framework/sound/TSoundSourcePosition.h"

ORBIVANE_DEFINE_CLASS(TSfxSettings, [](TClassBuilder<TSfxSettings>& c) {
    c.Field("forceVolume", &TSfxSettings::forceVolume);
    c.Field("forcePan", &TSfxSettings::forcePan);
    c.Field("forceDepth", &TSfxSettings::forceDepth);
    c.Field("defaultVolume", &TSfxSettings::defaultVolume);
    c.Field("defaultPan", &TSfxSettings::defaultPan);
    c.Field("defaultDepth", &TSfxSettings::defaultDepth);
    c.Field("nearbyDistanceRange", &TSfxSettings::nearbyDistanceRange);
    c.Field("maxDistanceRange", &TSfxSettings::maxDistanceRange);
    c.Field("nearbyRangeVolume", &TSfxSettings::nearbyRangeVolume);
    c.Field("midRangeVolume", &TSfxSettings::midRangeVolume);
    c.Field("minVolume", &TSfxSettings::minVolume);
})

float TSfxSettings::GetVolumeByDistance(const TSoundSourcePosition* source,
                                        const TSoundSourcePosition* receiver) const {
    if (!source || !receiver) {
        return minVolume;
    }
    const TVec3D from = source->GetCenter();
    const TVec3D to = receiver->GetCenter();
    // The distance is truncated to whole units before it is compared with the ranges.
    const int32_t distance = TNumber::TruncInt(from.DistanceTo(&to, true));
    if (distance > maxDistanceRange) {
        return minVolume;
    }
    // With the default nearby range of -1 this branch is never taken.
    if (distance < nearbyDistanceRange) {
        return nearbyRangeVolume;
    }
    // This is reached only when the max range is 0 or less and the distance does not exceed it. It
    // avoids dividing by zero.
    if (maxDistanceRange <= 0) {
        return midRangeVolume; // a source on the listener with no range left
    }
    const float share = static_cast<float>(distance) / static_cast<float>(maxDistanceRange);
    // The volume falls off with the square of the share. With max 1000 and mid 0.8, a distance of
    // 500 gives 0.8 - 0.25 * 0.8 = 0.6, and a distance of exactly 1000 gives 0.
    return midRangeVolume - share * share * midRangeVolume;
}
