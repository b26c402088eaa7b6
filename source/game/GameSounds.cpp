/*
 * Ties game events to sound. A change of planet owner plays an effect when it concerns the local
 * player; entering or leaving a match and showing the menu switch music playlists; the configured
 * volumes are applied to the sound manager. Effects go through one sound source created on first
 * use.
 */
#include "game/GameSounds.h"

#include "framework/settings/TGameConfig.h"
#include "framework/sound/TSimpleSoundSource.h"
#include "framework/sound/TSoundManager.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"

void TMatchSounds::OnPlanetOwnerChanged(TMatch& match, const TPlanet& /*planet*/, int32_t oldOwner,
                                        int32_t newOwner) {
    const int32_t human = match.game->playerID;
    // A change between two other players plays nothing.
    if (oldOwner == human) {
        GameSounds::Play("planet_lost");
    } else if (newOwner == human) {
        GameSounds::Play("planet_won");
    }
}

namespace GameSounds {

std::shared_ptr<TSimpleSoundSource> Source() {
    // Created once on the first call and shared by every Play call.
    static const std::shared_ptr<TSimpleSoundSource> source = TSimpleSoundSource::Create();
    return source;
}

void Play(const std::string& name) {
    Source()->PlayRandomSfx(name, nullptr);
}

void OnEnterMatch() {
    TSoundManager::GetInstance().PlayMusicPlaylist("default");
}

void OnLeaveMatch() {
    TSoundManager::GetInstance().PlayMusicPlaylist("menu");
}

void OnShowMenu() {
    TSoundManager& manager = TSoundManager::GetInstance();
    // Leaves any music already playing running instead of restarting it.
    if (!manager.IsPlaying()) {
        manager.PlayMusicPlaylist("menu");
    }
}

void ApplySoundSettings() {
    TSoundManager& sound = TSoundManager::GetInstance();
    const TGameConfig& config = GameConfig();
    // Configured volumes are scaled by 0.01: 50 gives 0.5; a value of 0 also mutes that channel.
    sound.sfxVolume = static_cast<float>(config.volumeSFX) * 0.01f;
    sound.MuteSfx(config.volumeSFX == 0);
    sound.SetMusicVolume(static_cast<float>(config.volumeMusic) * 0.01f);
    sound.MuteMusic(config.volumeMusic == 0);
    // Music is restarted only when it is not muted and nothing is playing.
    if (!sound.HasMutedMusic() && !sound.IsPlaying()) {
        sound.PlayMusicPlaylist("default");
    }
}

} // namespace GameSounds
