/*
 * A sound source for the interface. It reports the middle of the graphics area as its position,
 * gives each effect fresh settings and plays each effect name on its own plain channel, made on
 * first use. It registers itself with the sound manager on every play, so the manager's updates
 * and muting reach it.
 */
#include "framework/sound/TSimpleSoundSource.h"

#include "framework/graphics/TGraphicsManager.h"
#include "framework/sound/TSoundManager.h"

ORBIVANE_DEFINE_CLASS(TSimpleSoundSource, NoMembers<TSimpleSoundSource>)

TVec3D TSimpleSoundSource::GetCenter() const {
    const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    // Halving happens in integers before the conversion, so a width of 1025 gives 512.
    return TVec3D(static_cast<float>(graphics.GetWidth() / 2), static_cast<float>(graphics.GetHeight() / 2),
                  0.0f);
}

std::shared_ptr<TSfxSettings> TSimpleSoundSource::GetSfxSettings(const std::string&) {
    auto settings = TSfxSettings::Create();
    settings->defaultVolume = 1.5f;
    return settings;
}

std::shared_ptr<TSfxChannel> TSimpleSoundSource::GetChannelForSfx(const std::string& name) {
    return GetSfxChannelByName(name);
}

void TSimpleSoundSource::PlaySfxOrPlaylist(const std::string& name, std::shared_ptr<TSfxSettings> settings,
                                           bool isPlaylist) {
    // Registration is keyed by GUID and keeps the first entry, so repeated plays add no
    // duplicates.
    TSoundManager::GetInstance().RegisterSoundSource(self());
    // The reference into the map lets a newly made channel be stored under that name directly.
    auto& channel = SfxChannels[name];
    if (!channel) {
        channel = TSfxChannel::Create();
    }
    playOnChannel(channel, name, std::move(settings), isPlaylist, false);
}
