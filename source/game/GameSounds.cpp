#include "game/GameSounds.h"

#include "framework/settings/TGameConfig.h"
#include "framework/sound/TSimpleSoundSource.h"
#include "framework/sound/TSoundManager.h"

namespace GameSounds {

std::shared_ptr<TSimpleSoundSource> Source() {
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
    if (!manager.IsPlaying()) {
        manager.PlayMusicPlaylist("menu");
    }
}

void ApplySoundSettings() {
    TSoundManager& sound = TSoundManager::GetInstance();
    const TGameConfig& config = GameConfig();
    sound.sfxVolume = static_cast<float>(config.volumeSFX) * 0.01f;
    sound.MuteSfx(config.volumeSFX == 0);
    sound.SetMusicVolume(static_cast<float>(config.volumeMusic) * 0.01f);
    sound.MuteMusic(config.volumeMusic == 0);
    if (!sound.HasMutedMusic() && !sound.IsPlaying()) {
        sound.PlayMusicPlaylist("default");
    }
}

} // namespace GameSounds
