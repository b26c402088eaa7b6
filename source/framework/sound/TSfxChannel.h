#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/sound/TSfxSettings.h"

#include <cstdint>
#include <memory>
#include <string>

class TAudioChannel;

// A named effect channel of a sound source: one platform channel (made when
// first needed) and what it plays with which settings.
class TSfxChannel : public TObject {
    ORBIVANE_CLASS(TSfxChannel, TObject)
public:
    std::shared_ptr<TAudioChannel> _Channel;
    std::string CurrentSfx;
    std::shared_ptr<TSfxSettings> CurrentSettings;
    // Muting lets the effect that plays finish.
    int32_t MuteAfterCurrentSfx = 0;

    static std::shared_ptr<TSfxChannel> Create() { return std::make_shared<TSfxChannel>(); }
    // The platform channel, allocated on first use (null without sound).
    virtual std::shared_ptr<TAudioChannel> GetChannel();
    // Plays the effect of that name (nothing while effects are muted).
    virtual void PlaySfx(const std::string& name, std::shared_ptr<TSfxSettings> settings);
    // Plays a random effect of the playlist (nothing when it has none).
    virtual void PlayRandomSfx(const std::string& playlist, std::shared_ptr<TSfxSettings> settings);
    // A channel exists and plays.
    virtual bool IsActive() const;
    virtual void Stop();
    virtual void Mute(bool on);
    // Applies the settings' volume (positional channels override this).
    virtual void AdjustSettings(bool fromUpdate);

protected:
    // Plays `sound` with these settings under that name.
    void play(const std::string& name, const std::shared_ptr<TSfxSettings>& settings,
              const std::shared_ptr<class TAudioSound>& sound);
};
