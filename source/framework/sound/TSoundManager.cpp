/*
 * Holds the program's audio state. It starts a platform audio engine with fallbacks and keeps a
 * sound table (lower-cased name to effect or music entry) and playlists keyed by a kind prefix
 * plus a lower-cased name, both behind a recursive lock. Music runs on two channels that swap
 * roles during a cross-fade. Each Update plays music requested from other threads, updates the
 * registered sound sources, and moves on to another title when the current one nears its end or
 * stops. Requests made off the main thread are queued with PlayMusicLater.
 */
#include "framework/sound/TSoundManager.h"

#include "framework/base/StringHelper.h"
#include "framework/base/TTextCase.h"
#include "framework/log/TLogger.h"
#include "platform/TAudio.h"
#include "platform/TAudioChannel.h"
#include "platform/TPlatform.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TSoundManager, [](TClassBuilder<TSoundManager>& c) {
    c.Field("sfxVolume", &TSoundManager::sfxVolume);
    c.Field("sfxOn", &TSoundManager::sfxOn);
    c.Field("musicOn", &TSoundManager::musicOn);
    c.Field("musicVolume", &TSoundManager::musicVolume);
    c.Field("nextMusicVolume", &TSoundManager::nextMusicVolume);
    c.Field("lastTitleNumber", &TSoundManager::lastTitleNumber);
    c.Field("autoCrossFadeTime", &TSoundManager::autoCrossFadeTime);
    c.Field("autoCrossFadeNextSong", &TSoundManager::autoCrossFadeNextSong);
    c.Field("defaultMusicVolume", &TSoundManager::defaultMusicVolume);
    c.Field("forceNextMusicTitle", &TSoundManager::forceNextMusicTitle);
    c.Field("fadeProcess", &TSoundManager::fadeProcess);
    c.Field("fadeOutVolume", &TSoundManager::fadeOutVolume);
    c.Field("fadeInVolume", &TSoundManager::fadeInVolume);
    c.Field("_currentPlaylistName", &TSoundManager::_currentPlaylistName);
})

namespace {
// Fade step per update in thousandths: a cross-fade takes 67 updates.
constexpr int32_t FADE_STEP = 15;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}
} // namespace

// The constructing thread's id is kept to tell the main thread from others.
TSoundManager::TSoundManager() : mainThread(std::this_thread::get_id()) {}

TSoundManager::~TSoundManager() = default;

std::shared_ptr<TSoundManager> TSoundManager::Create() {
    auto manager = std::make_shared<TSoundManager>();
    // The engine is started before any channels are allocated from it.
    manager->InitAudioEngine();
    manager->musicChannel1 = Audio().AllocChannel();
    manager->musicChannel2 = Audio().AllocChannel();
    manager->sfxChannel_Elevator = Audio().AllocChannel();
    manager->sfxChannel_Elevator2 = Audio().AllocChannel();
    manager->defaulTSfxDynamicSettings = TSfxSettings::Create();
    return manager;
}

int32_t TSoundManager::SetAudioEngine(const std::string& name) {
    const std::string upper = TTextCase::Upper(name);
    if (upper == audioEngine) {
        return 0;
    }
    const auto& names = TAudio::EngineNames();
    // Names are matched in upper case, and an unknown name becomes AUTOMATIC, so "foo" is stored
    // as "AUTOMATIC". It returns 1 only when the stored name changed; the choice takes effect at
    // the next engine start.
    audioEngine = std::find(names.begin(), names.end(), upper) != names.end() ? upper : "AUTOMATIC";
    return 1;
}

int32_t TSoundManager::InitSpecificAudioEngine(const std::string& name) {
    std::string error = "not available";
    // When SelectEngine fails, Start is not called and the reason stays "not available".
    if (Audio().SelectEngine(name) && Audio().Start(error)) {
        return 1;
    }
    const std::string configured = name == audioEngine ? " (configured)" : "";
    TLogger::Log("SoundManager.SetAudioEngine()", "audio engine " + quoted(name) + configured + " failed.",
                 LOG_ERROR);
    TLogger::Log("SoundManager.SetAudioEngine()", "reason: " + error, LOG_DEBUG);
    return 0;
}

int32_t TSoundManager::InitAudioEngine() {
    // Warnings stay off while candidates are tried and come back on only after an engine starts.
    Audio().ShowWarnings(false);
    // The candidates are tried in order: the configured engine, then AUTOMATIC unless that was
    // configured, then MACOSX_CORE. A configured "X" tries X, AUTOMATIC, MACOSX_CORE.
    std::vector<std::string> candidates = {audioEngine};
    if (audioEngine != "AUTOMATIC") {
        candidates.push_back("AUTOMATIC");
    }
    candidates.push_back("MACOSX_CORE");
    // A configured NONE tries nothing and disables sound at once.
    if (audioEngine != "NONE") {
        for (const std::string& candidate : candidates) {
            if (InitSpecificAudioEngine(candidate)) {
                Audio().ShowWarnings(true);
                TLogger::Log("SoundManager.InitAudioEngine()",
                             "initialized with engine " + quoted(candidate) + ".", LOG_DEBUG);
                return 1;
            }
        }
    }
    TLogger::Log("SoundManager.InitAudioEngine()", "No working audio engine found. Disabling sound.",
                 LOG_ERROR);
    audioEngineEnabled = 0;
    return 0;
}

TSoundManager& TSoundManager::GetInstance() {
    // The game makes the manager on the main thread before any asset loads;
    // the lock only keeps a stray first use from another thread safe.
    static std::mutex creation;
    std::lock_guard<std::mutex> guard(creation);
    // The manager is created lazily on first use, under the creation lock.
    if (!instance) {
        instance = Create();
    }
    return *instance;
}

TSoundManager& GetSoundManager() {
    return TSoundManager::GetInstance();
}

void TSoundManager::Shutdown() {
    // The manager is released before the platform audio shuts down; a later GetInstance creates a
    // new manager.
    instance.reset();
    Audio().Shutdown();
    audioEngineEnabled = 1;
}

bool TSoundManager::addToPlaylist(const std::string& playlist, const std::string& name,
                                  const TSoundEntry& entry) {
    // An entry with neither an effect nor music is logged and not added.
    if (!entry.sfx && !entry.music) {
        const std::string text = "sound object is null. Cannot add sound " + quoted(name) + ".";
        TLogger::Log("TSoundManager.AddSoundToPlaylist()", text, LOG_ERROR);
        return false;
    }
    // The entry's kind picks the prefix, so an effect playlist and a music playlist with the same
    // name stay apart. For example, music for "Menu" goes under PREFIX_MUSIC + "menu".
    const std::string key = (entry.music ? PREFIX_MUSIC : PREFIX_SFX) + TTextCase::Lower(playlist);
    std::lock_guard<std::recursive_mutex> guard(tableLock);
    playlists[key].push_back(entry);
    return true;
}

bool TSoundManager::addEntry(const std::string& name, const TSoundEntry& entry, const std::string& lists) {
    if (!entry.sfx && !entry.music) {
        const std::string text = "sound object is null. Cannot add sound " + quoted(name) + ".";
        TLogger::Log("TSoundManager.AddSound()", text, LOG_ERROR);
        return false;
    }
    std::lock_guard<std::recursive_mutex> guard(tableLock);
    // A repeated name replaces the entry in the table, while each listed playlist gains another
    // copy.
    soundFiles[TTextCase::Lower(name)] = entry;
    size_t start = 0;
    // The lists are split on commas and each name is trimmed: "a, b" adds to "a" and "b". An empty
    // list or a trailing comma adds to a playlist with an empty name.
    for (;;) {
        const size_t comma = lists.find(',', start);
        addToPlaylist(StringHelper::Trim(lists.substr(start, comma == std::string::npos ? std::string::npos
                                                                                        : comma - start)),
                      name, entry);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return true;
}

bool TSoundManager::AddSound(const std::string& name, std::shared_ptr<TAudioSound> sound,
                             const std::string& lists) {
    return addEntry(name, TSoundEntry{std::move(sound), nullptr}, lists);
}

bool TSoundManager::AddSound(const std::string& name, std::shared_ptr<TMusicStream> sound,
                             const std::string& lists) {
    return addEntry(name, TSoundEntry{nullptr, std::move(sound)}, lists);
}

bool TSoundManager::AddSoundToPlaylist(const std::string& playlist, const std::string& name,
                                       std::shared_ptr<TAudioSound> sound) {
    return addToPlaylist(playlist, name, TSoundEntry{std::move(sound), nullptr});
}

bool TSoundManager::AddSoundToPlaylist(const std::string& playlist, const std::string& name,
                                       std::shared_ptr<TMusicStream> sound) {
    return addToPlaylist(playlist, name, TSoundEntry{nullptr, std::move(sound)});
}

std::vector<TSoundEntry> TSoundManager::playlistCopy(const std::string& key) {
    std::lock_guard<std::recursive_mutex> guard(tableLock);
    const auto found = playlists.find(key);
    // A copy is returned so that callers can walk it without holding the lock.
    return found == playlists.end() ? std::vector<TSoundEntry>() : found->second;
}

std::shared_ptr<TAudioSound> TSoundManager::GetRandomSfxFromPlaylist(const std::string& playlist) {
    std::vector<TSoundEntry> list;
    bool found = false;
    {
        std::lock_guard<std::recursive_mutex> guard(tableLock);
        const auto entry = playlists.find(PREFIX_SFX + TTextCase::Lower(playlist));
        if (entry != playlists.end()) {
            found = true;
            // The list is copied under the lock and the draw happens outside it.
            list = entry->second;
        }
    }
    if (!found || list.empty()) {
        TLogger::Log("SoundManager.GetRandomSfxFromPlaylist()",
                     "Playlist " + quoted(playlist) + (found ? " is empty." : " not found."), LOG_WARNING);
        return nullptr;
    }
    // The index drawn lies between 0 and the last index of the copied list.
    return list[static_cast<size_t>(Platform().Rand(0, static_cast<int>(list.size()) - 1))].sfx;
}

std::shared_ptr<TMusicStream>
TSoundManager::GetRandomMusicFromPlaylist(const std::string& playlist,
                                          const std::shared_ptr<TMusicStream>& avoid) {
    std::vector<std::shared_ptr<TMusicStream>> usable;
    for (const TSoundEntry& entry : playlistCopy(PREFIX_MUSIC + TTextCase::Lower(playlist))) {
        // Entries without music, and titles whose cue failed, are left out of the draw.
        if (entry.music && entry.music->usable) {
            usable.push_back(entry.music);
        }
    }
    if (usable.empty()) {
        return nullptr;
    }
    // One draw among the titles other than the one to avoid; the avoided
    // title only when nothing else is left.
    std::vector<std::shared_ptr<TMusicStream>> others;
    for (const auto& title : usable) {
        if (title != avoid) {
            others.push_back(title);
        }
    }
    const auto& pool = others.empty() ? usable : others;
    // From three usable titles with one to avoid, the draw is among the other two. A single title
    // is returned even when it is the one to avoid.
    return pool[static_cast<size_t>(Platform().Rand(0, static_cast<int>(pool.size()) - 1))];
}

void TSoundManager::RegisterSoundSource(const std::shared_ptr<TSoundSourceElement>& source) {
    if (!source) {
        return;
    }
    // Sources are keyed by GUID and the first registration is kept; nothing here removes them.
    soundSources.try_emplace(source->GetGUID(), source);
}

std::shared_ptr<TSoundSourceElement> TSoundManager::GetSoundSource(const std::string& guid) const {
    const auto found = soundSources.find(guid);
    return found == soundSources.end() ? nullptr : found->second;
}

bool TSoundManager::IsPlaying() const {
    return activeMusicChannel && activeMusicChannel->Playing();
}

void TSoundManager::Mute(bool on) {
    TLogger::Log("TSoundManager.Mute()", on ? "Muting all sounds" : "Unmuting all sounds", LOG_DEBUG);
    MuteSfx(on);
    MuteMusic(on);
}

int32_t TSoundManager::MuteSfx(bool on) {
    // sfxOn is 1 while effects are heard; asking for the state already set returns 0 and changes
    // nothing.
    if (sfxOn == (on ? 0 : 1)) {
        return 0;
    }
    TLogger::Log("TSoundManager.MuteSfx()", on ? "Muting all sound effects" : "Unmuting all sound effects",
                 LOG_DEBUG);
    // A copy: a source's channels never change the table while it is walked.
    const auto sources = soundSources;
    for (const auto& [guid, source] : sources) {
        source->Mute(on);
    }
    sfxOn = on ? 0 : 1;
    return 1;
}

int32_t TSoundManager::MuteMusic(bool on) {
    // Nothing changes while the engine is disabled or music is already in the requested state.
    if (musicOn == (on ? 0 : 1) || !audioEngineEnabled) {
        return 0;
    }
    if (on) {
        TLogger::Log("TSoundManager.MuteMusic()", "Muting music", LOG_DEBUG);
        if (fadeProcess > 0) {
            // A fade cut short: the title that was heard stays the current one.
            fadeProcess = 0;
            if (activeMusicChannel) {
                activeMusicChannel->SetVolume(musicVolume);
            }
        }
        if (activeMusicChannel) {
            // The heard title is paused so unmuting resumes it where it was; the other channel is
            // stopped.
            activeMusicChannel->Pause();
        }
        if (inactiveMusicChannel) {
            inactiveMusicChannel->Stop();
        }
    } else {
        TLogger::Log("TSoundManager.MuteMusic()", "Unmuting music", LOG_DEBUG);
        if (activeMusicChannel) {
            activeMusicChannel->Resume();
        }
    }
    musicOn = on ? 0 : 1;
    return 1;
}

void TSoundManager::PlayMusicLater(const std::string& name) {
    std::lock_guard<std::recursive_mutex> guard(tableLock);
    // Queued under the lock; the next Update plays these on the main thread.
    pendingMusic.push_back(name);
}

void TSoundManager::Update() {
    if (audioEngineEnabled && Audio().CheckDeviceLost()) {
        TLogger::Log("TSoundManager.Update()", "The audio device was lost. Sound output stopped.", LOG_ERROR);
        // After a lost device the engine is disabled, so later music and effect calls do nothing.
        DisableAudioEngine();
    }
    std::vector<std::string> pending;
    {
        std::lock_guard<std::recursive_mutex> guard(tableLock);
        // Swapping empties the queue under the lock, and the titles are played outside it.
        pending.swap(pendingMusic);
    }
    for (const std::string& name : pending) {
        PlayMusic(name);
    }
    if (IsMuted()) {
        return;
    }
    if (!HasMutedSfx()) {
        // The same copy rule as in MuteSfx applies while sources update.
        const auto sources = soundSources;
        for (const auto& [guid, source] : sources) {
            source->Update();
        }
    }
    if (HasMutedMusic() || !activeMusicChannel) {
        return;
    }
    if (activeMusicChannel->Playing()) {
        // A looping title is followed by the next one shortly before its
        // end; only when its length is known.
        if (currentMusicStream && currentMusicStream->IsPlaying() && autoCrossFadeTime > 0 &&
            autoCrossFadeNextSong && currentMusicStream->loop &&
            currentMusicStream->GetLoopedPlaytime() > 0 &&
            currentMusicStream->GetLoopedPlaytimeLeft() < autoCrossFadeTime) {
            currentMusicStream->SetPlaying(0);
            forceNextMusicTitle = 1;
            PlayMusicPlaylist(GetCurrentPlaylist());
        }
        // A pending forced title starts the fade, and each Update while the fade runs takes one
        // step.
        if ((forceNextMusicTitle && nextMusicTitleStream) || fadeProcess > 0) {
            FadeOverToNextTitle();
        }
        return;
    }
    if (fadeProcess > 0) {
        // The title ended while the next one faded in: that one takes over.
        finishFade();
        return;
    }
    TLogger::Log("TSoundManager.Update()", "PlayMusicPlaylist", LOG_DEBUG);
    // Nothing is heard and no fade is running, so a title is drawn from the current playlist.
    PlayMusicPlaylist(GetCurrentPlaylist());
}

void TSoundManager::finishFade() {
    // Jumps the fade to its end values: the incoming title gets its full volume and becomes the
    // active channel.
    fadeProcess = 0;
    fadeOutVolume = 0;
    fadeInVolume = 1000;
    musicVolume = nextMusicVolume;
    if (inactiveMusicChannel) {
        inactiveMusicChannel->SetVolume(nextMusicVolume);
    }
    SwitchMusicChannels();
}

void TSoundManager::FadeOverToNextTitle() {
    if (!audioEngineEnabled) {
        return;
    }
    // The pending title is taken and cleared even when its cue fails, so a failing title is not
    // retried on every Update.
    if (!fadeProcess && nextMusicTitleStream) {
        const auto next = nextMusicTitleStream;
        nextMusicTitleStream = nullptr;
        forceNextMusicTitle = 0;
        auto channel = next->GetChannel(0.0f);
        if (!channel) {
            return; // logged by the title; the title heard plays on
        }
        fadeProcess = 1;
        inactiveMusicChannel = std::move(channel);
        // The new title was cued paused at volume 0, so it starts silent and fades in.
        inactiveMusicChannel->Resume();
        currentMusicStream = next;
        fadeOutVolume = 1000;
        fadeInVolume = 0;
    }
    if (!fadeProcess) {
        return;
    }
    // Starting from 1000 and 0, the 67th step gives -5 and 1005, which ends the fade and swaps the
    // channels.
    fadeOutVolume -= FADE_STEP;
    fadeInVolume += FADE_STEP;
    if (activeMusicChannel) {
        activeMusicChannel->SetVolume(static_cast<float>(fadeOutVolume) / 1000.0f * musicVolume);
    }
    if (inactiveMusicChannel) {
        inactiveMusicChannel->SetVolume(static_cast<float>(fadeInVolume) / 1000.0f * nextMusicVolume);
    }
    if (fadeOutVolume < 1 && fadeInVolume > 999) {
        fadeProcess = 0;
        musicVolume = nextMusicVolume;
        SwitchMusicChannels();
    }
}

// All three volumes are set, so later titles and fades use the new level.
void TSoundManager::SetMusicVolume(float volume) {
    for (const auto& channel : {activeMusicChannel, inactiveMusicChannel}) {
        if (channel) {
            channel->SetVolume(volume);
        }
    }
    musicVolume = volume;
    nextMusicVolume = volume;
    defaultMusicVolume = volume;
}

void TSoundManager::SwitchMusicChannels() {
    // After the swap, the channel that faded out is stopped.
    std::swap(activeMusicChannel, inactiveMusicChannel);
    if (inactiveMusicChannel) {
        inactiveMusicChannel->Stop();
    }
}

void TSoundManager::PlaySfx(const std::shared_ptr<TAudioSound>& sound, TAudioChannel* channel) {
    if (audioEngineEnabled && sound && !HasMutedSfx()) {
        Audio().PlaySound(sound, channel);
    }
}

int32_t TSoundManager::PlayMusicOrPlaylist(const std::string& name, bool fromPlaylist) {
    if (!audioEngineEnabled) {
        return 0;
    }
    if (!OnMainThread()) {
        // Off the main thread the request is only queued. The result reports whether music is
        // muted, not whether anything started.
        PlayMusicLater(name); // channels belong to the main thread
        return HasMutedMusic() ? 1 : 0;
    }
    if (fromPlaylist) {
        // The playlist draw avoids the title that was pending before this call.
        nextMusicTitleStream = GetMusicStream("", name);
        nextMusicVolume = GetMusicVolume(name);
        if (nextMusicTitleStream) {
            SetCurrentPlaylist(name);
        }
        TLogger::Log(
            "PlayMusicOrPlaylist",
            "GetMusicStream from Playlist " + quoted(name) +
                (nextMusicTitleStream ? ". Also set current playlist to it." : " not possible. No Playlist."),
            LOG_DEBUG);
    } else {
        nextMusicTitleStream = GetMusicStream(name, "");
        nextMusicVolume = GetMusicVolume(name);
        TLogger::Log("PlayMusicOrPlaylist",
                     "GetMusicStream by name " + quoted(name) +
                         (nextMusicTitleStream ? "" : " not possible. Not found."),
                     LOG_DEBUG);
    }
    // The forced flag lets the next Update fade to the new title when something is already
    // playing.
    forceNextMusicTitle = 1;
    if ((activeMusicChannel && activeMusicChannel->Playing()) || !nextMusicTitleStream) {
        return HasMutedMusic() ? 1 : 0;
    }
    TLogger::Log("PlayMusicOrPlaylist", "start activeMusicChannel", LOG_DEBUG);
    if (fadeProcess > 0) {
        // Nothing is heard any more: the fade is over.
        fadeProcess = 0;
        if (inactiveMusicChannel) {
            inactiveMusicChannel->Stop();
        }
    }
    // Nothing is heard, so the title starts at once at its target volume, with no fade.
    activeMusicChannel = nextMusicTitleStream->GetChannel(nextMusicVolume);
    if (activeMusicChannel) {
        // While music is muted the title waits, paused, for unmuting.
        if (!HasMutedMusic()) {
            activeMusicChannel->Resume();
        }
        currentMusicStream = nextMusicTitleStream;
        musicVolume = nextMusicVolume;
    }
    // The flag is cleared even when the cue failed; the failed title stays pending.
    forceNextMusicTitle = 0;
    return HasMutedMusic() ? 1 : 0;
}

bool TSoundManager::HasMusicStream(const std::string& name, const std::string& playlist) {
    if (!playlist.empty()) {
        // For a playlist, this does a real random draw and reports whether it found anything.
        return GetRandomMusicFromPlaylist(playlist, nextMusicTitleStream) != nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(tableLock);
    const auto found = soundFiles.find(TTextCase::Lower(name));
    // A name counts only when its entry holds music, not an effect.
    return found != soundFiles.end() && found->second.music;
}

std::shared_ptr<TMusicStream> TSoundManager::GetMusicStream(const std::string& name,
                                                            const std::string& playlist) {
    if (!playlist.empty()) {
        return GetRandomMusicFromPlaylist(playlist, nextMusicTitleStream);
    }
    TLogger::Log("TSoundManager.GetMusicStream()", "Play music: " + name, LOG_DEBUG);
    std::lock_guard<std::recursive_mutex> guard(tableLock);
    const auto found = soundFiles.find(TTextCase::Lower(name));
    return found == soundFiles.end() ? nullptr : found->second.music;
}

std::shared_ptr<TAudioSound> TSoundManager::GetSfx(const std::string& name, const std::string& playlist) {
    // A playlist, when given, wins over the name.
    if (!playlist.empty()) {
        return GetRandomSfxFromPlaylist(playlist);
    }
    std::lock_guard<std::recursive_mutex> guard(tableLock);
    const auto found = soundFiles.find(TTextCase::Lower(name));
    return found == soundFiles.end() ? nullptr : found->second.sfx;
}
