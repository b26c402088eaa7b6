#pragma once

#include "framework/sound/TSfxChannel.h"
#include "framework/sound/TSfxSettings.h"
#include "framework/sound/TSoundSourcePosition.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class TDynamicSfxChannel;

// Anything that makes noise: it owns named effect channels and decides
// whether it can be heard and which channel plays which effect.
class TSoundSourceElement : public TSoundSourcePosition {
    ORBIVANE_CLASS(TSoundSourceElement, TSoundSourcePosition)
public:
    std::string GUID;
    std::map<std::string, std::shared_ptr<TSfxChannel>> SfxChannels;

    virtual bool GetIsHearable() const = 0;
    virtual std::shared_ptr<TSfxChannel> GetChannelForSfx(const std::string& name) = 0;
    virtual std::shared_ptr<TSfxSettings> GetSfxSettings(const std::string& name) = 0;
    virtual bool OnPlaySfx(const std::string& name) = 0;
    // GUID when set, else class identifier, "-", ID.
    std::string GetGUID() const override;
    virtual void SetGUID(const std::string& guid) { GUID = guid; }
    // The manager's default listener.
    virtual std::shared_ptr<TSoundSourcePosition> GetReceiver() const;
    virtual void PlayRandomSfx(const std::string& playlist, std::shared_ptr<TSfxSettings> settings);
    virtual void PlaySfx(const std::string& name, std::shared_ptr<TSfxSettings> settings);
    virtual void PlaySfxOrPlaylist(const std::string& name, std::shared_ptr<TSfxSettings> settings,
                                   bool isPlaylist);
    // As PlayRandomSfx / PlaySfx, but only when the channel is idle.
    virtual void PlayOrContinueRandomSfx(const std::string& playlist, std::shared_ptr<TSfxSettings> settings);
    virtual void PlayOrContinueSfx(const std::string& name, std::shared_ptr<TSfxSettings> settings);
    virtual void PlayOrContinueSfxOrPlaylist(const std::string& name, std::shared_ptr<TSfxSettings> settings,
                                             bool isPlaylist);
    virtual void Stop(const std::string& name);
    virtual void Mute(bool on);
    // Positional channels follow the source; an unheard source is muted.
    virtual void Update();
    virtual std::shared_ptr<TDynamicSfxChannel> AddDynamicSfxChannel(const std::string& name,
                                                                     bool muteAfterCurrentSfx);
    virtual std::shared_ptr<TSfxChannel> GetSfxChannelByName(const std::string& name) const;

protected:
    // This source as a shared pointer (null when it is not held by one).
    std::shared_ptr<TSoundSourceElement> self();
    // Registers the source and plays on the channel (no further checks).
    void playOnChannel(const std::shared_ptr<TSfxChannel>& channel, const std::string& name,
                       std::shared_ptr<TSfxSettings> settings, bool isPlaylist, bool withReceiver);
};
