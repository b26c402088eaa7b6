/*
 * Plays effects on a single platform channel. PlaySfx and PlayRandomSfx look up the sound in the
 * manager. play stores the name and settings, makes sure the channel exists, sets the volume
 * through AdjustSettings and hands the sound and channel to the manager. The channel is allocated
 * again whenever its mixer is no longer the platform's current mixer. Mute and AdjustSettings act
 * only on a channel that already exists.
 */
#include "framework/sound/TSfxChannel.h"

#include "framework/log/TLogger.h"
#include "framework/sound/TSoundManager.h"
#include "platform/TAudio.h"
#include "platform/TAudioChannel.h"
#include "platform/TAudioMixer.h"

ORBIVANE_DEFINE_CLASS(TSfxChannel, [](TClassBuilder<TSfxChannel>& c) {
    c.Field("CurrentSfx", &TSfxChannel::CurrentSfx);
    c.Field("MuteAfterCurrentSfx", &TSfxChannel::MuteAfterCurrentSfx);
})

std::shared_ptr<TAudioChannel> TSfxChannel::GetChannel() {
    // A channel of an output that has since been replaced is made anew.
    if (!_Channel || &_Channel->Mixer() != Audio().Mixer()) {
        _Channel = Audio().AllocChannel();
    }
    return _Channel;
}

void TSfxChannel::play(const std::string& name, const std::shared_ptr<TSfxSettings>& settings,
                       const std::shared_ptr<TAudioSound>& sound) {
    TSoundManager& manager = TSoundManager::GetInstance();
    if (manager.HasMutedSfx()) {
        return;
    }
    CurrentSfx = name;
    // Null settings become defaults, so later adjustments always find settings.
    CurrentSettings = settings ? settings : TSfxSettings::Create();
    // The channel is made first, so the very first effect gets its volume too.
    const auto channel = GetChannel();
    AdjustSettings(false);
    if (sound && channel) {
        TLogger::Log("TSfxChannel.PlaySfx()", "Play sfx: " + name, LOG_DEBUG);
    }
    // The manager checks again for a null sound and for muting before anything plays.
    manager.PlaySfx(sound, channel.get());
}

void TSfxChannel::PlaySfx(const std::string& name, std::shared_ptr<TSfxSettings> settings) {
    if (TSoundManager::GetInstance().HasMutedSfx()) {
        return;
    }
    // An empty playlist argument makes the manager look the effect up by name.
    play(name, settings, TSoundManager::GetInstance().GetSfx(name, ""));
}

void TSfxChannel::PlayRandomSfx(const std::string& playlist, std::shared_ptr<TSfxSettings> settings) {
    if (TSoundManager::GetInstance().HasMutedSfx()) {
        return;
    }
    const auto sound = TSoundManager::GetInstance().GetSfx("", playlist);
    if (!sound) {
        return;
    }
    // The name recorded as CurrentSfx is the playlist's name, not the effect drawn.
    play(playlist, settings, sound);
}

bool TSfxChannel::IsActive() const {
    return _Channel && _Channel->Playing();
}

void TSfxChannel::Stop() {
    if (_Channel) {
        _Channel->Stop();
    }
}

void TSfxChannel::Mute(bool on) {
    if (!_Channel) {
        return;
    }
    if (on) {
        // While an effect plays on a channel flagged to finish, settings are re-applied instead of
        // silencing. In this class that changes nothing, because fromUpdate is true; a positional
        // subclass recomputes its values.
        if (MuteAfterCurrentSfx && IsActive()) {
            AdjustSettings(true);
        } else {
            _Channel->SetVolume(0.0f);
        }
    } else {
        // Unmuting restores the manager's effect volume, not the volume derived from the settings.
        _Channel->SetVolume(TSoundManager::GetInstance().sfxVolume);
    }
}

void TSfxChannel::AdjustSettings(bool fromUpdate) {
    if (fromUpdate || !_Channel) {
        return;
    }
    const float volume = CurrentSettings ? CurrentSettings->GetVolume() : 1.0f;
    // For example, a settings volume of 1.0 and a manager volume of 0.8 give 1.0 * 0.8 * 0.75 =
    // 0.6.
    _Channel->SetVolume(volume * TSoundManager::GetInstance().sfxVolume * 0.75f);
}
