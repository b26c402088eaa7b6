#include "game/GameSounds.h"

#include "framework/sound/TSimpleSoundSource.h"
#include "framework/sound/TSoundManager.h"
#include "game/TGameHooks.h"

namespace GameSounds {

std::shared_ptr<TSimpleSoundSource> Source() {
    static const std::shared_ptr<TSimpleSoundSource> source = TSimpleSoundSource::Create();
    return source;
}

void InstallHook() {
    GameHooks().playSound = [](const std::string& name) { Source()->PlayRandomSfx(name, nullptr); };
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

} // namespace GameSounds
