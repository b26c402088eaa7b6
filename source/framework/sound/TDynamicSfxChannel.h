#pragma once

#include "framework/geometry/TVec3D.h"
#include "framework/sound/TSfxChannel.h"

#include <memory>

class TSoundSourceElement;
class TSoundSourcePosition;

// An effect channel whose volume, pan and depth follow the positions of its
// source and of the listener.
class TDynamicSfxChannel : public TSfxChannel {
    ORBIVANE_CLASS(TDynamicSfxChannel, TSfxChannel)
public:
    // The source owns the channel; both links are observers.
    std::weak_ptr<TSoundSourceElement> Source;
    std::weak_ptr<TSoundSourcePosition> Receiver;

    static std::shared_ptr<TDynamicSfxChannel>
    CreateDynamicSfxChannel(const std::shared_ptr<TSoundSourceElement>& source);
    virtual void SetReceiver(const std::shared_ptr<TSoundSourcePosition>& receiver);
    // Volume from the distance, pan and depth from the relative position;
    // a source on the listener is centred (pan and depth 0).
    void AdjustSettings(bool fromUpdate) override;

    // Pan and depth of a source at `source` heard at `receiver` (the force
    // flags of the settings are applied by the caller).
    static void PanAndDepth(const TVec3D& source, const TVec3D& receiver, float& pan, float& depth);
};
