#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/sound/TMusicStream.h"
#include "framework/sound/TSfxSettings.h"
#include "framework/sound/TSoundSourceElement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TAudioChannel;
class TAudioSound;

// One sound the manager keeps: an effect or a music title.
struct TSoundEntry {
    std::shared_ptr<TAudioSound> sfx;
    std::shared_ptr<TMusicStream> music;
};

// The single owner of sound. It starts a working audio engine, keeps every
// effect and music title under its name and in named playlists, plays music
// from a playlist with a cross-fade between two music channels, and passes
// effects to sound sources. Everything runs on the main thread, except that
// the resource loader's thread adds sounds; the sound tables are locked.
// Random picks use the platform's unseeded generator, so sound never
// changes a match.
class TSoundManager : public TObject {
    ORBIVANE_CLASS(TSoundManager, TObject)
public:
    TSoundManager();
    ~TSoundManager() override;

    std::map<std::string, TSoundEntry> soundFiles;
    std::shared_ptr<TAudioChannel> musicChannel1;
    std::shared_ptr<TAudioChannel> musicChannel2;
    std::shared_ptr<TAudioChannel> activeMusicChannel;
    std::shared_ptr<TAudioChannel> inactiveMusicChannel;
    std::shared_ptr<TAudioChannel> sfxChannel_Elevator;
    std::shared_ptr<TAudioChannel> sfxChannel_Elevator2;
    float sfxVolume = 1.0f;
    std::shared_ptr<TSfxSettings> defaulTSfxDynamicSettings;
    int32_t sfxOn = 1;
    int32_t musicOn = 1;
    float musicVolume = 1.0f;
    float nextMusicVolume = 1.0f;
    int32_t lastTitleNumber = 0;
    std::shared_ptr<TMusicStream> nextMusicTitleStream;
    std::shared_ptr<TMusicStream> currentMusicStream;
    // Milliseconds before the end of a looping title at which the next one starts.
    int32_t autoCrossFadeTime = 1500;
    int32_t autoCrossFadeNextSong = 1;
    float defaultMusicVolume = 1.0f;
    std::shared_ptr<TMusicStream> nextMusicTitle;
    int32_t forceNextMusicTitle = 0;
    int32_t fadeProcess = 0;
    // Fade levels in thousandths.
    int32_t fadeOutVolume = 1000;
    int32_t fadeInVolume = 0;
    std::map<std::string, std::shared_ptr<TSoundSourceElement>> soundSources;
    std::shared_ptr<TSoundSourcePosition> receiver;
    std::string _currentPlaylistName = "default";
    std::map<std::string, std::vector<TSoundEntry>> playlists;

    static inline const std::string PREFIX_MUSIC = "MUSIC_";
    static inline const std::string PREFIX_SFX = "SFX_";
    static inline int32_t audioEngineEnabled = 1;
    static inline std::string audioEngine = "AUTOMATIC";

    // A new manager: starts the audio engine and allocates the spare channels.
    static std::shared_ptr<TSoundManager> Create();
    // Chooses the engine by name (upper-cased; unknown names give
    // "AUTOMATIC"); 0 when it is the current one already.
    static int32_t SetAudioEngine(const std::string& name);
    virtual int32_t InitSpecificAudioEngine(const std::string& name);
    virtual int32_t InitAudioEngine();
    // The manager, made on first use.
    static TSoundManager& GetInstance();
    // Closes the audio output, joins its threads and drops the manager (at
    // exit, and between tests); the next GetInstance starts afresh.
    static void Shutdown();
    static void DisableAudioEngine() { audioEngineEnabled = 0; }
    virtual std::shared_ptr<TSoundSourcePosition> GetDefaultReceiver() const { return receiver; }
    virtual void SetDefaultReceiver(std::shared_ptr<TSoundSourcePosition> position) {
        receiver = std::move(position);
    }
    // Stores the sound under its lower-case name and in each of the
    // comma-separated playlists; false (logged) for a null sound.
    virtual bool AddSound(const std::string& name, std::shared_ptr<TAudioSound> sound,
                          const std::string& lists);
    virtual bool AddSound(const std::string& name, std::shared_ptr<TMusicStream> sound,
                          const std::string& lists);
    virtual bool AddSoundToPlaylist(const std::string& playlist, const std::string& name,
                                    std::shared_ptr<TAudioSound> sound);
    virtual bool AddSoundToPlaylist(const std::string& playlist, const std::string& name,
                                    std::shared_ptr<TMusicStream> sound);
    virtual std::string GetCurrentPlaylist() const { return _currentPlaylistName; }
    virtual void SetCurrentPlaylist(const std::string& name) { _currentPlaylistName = name; }
    virtual std::shared_ptr<TAudioSound> GetRandomSfxFromPlaylist(const std::string& playlist);
    // A random usable title of the playlist other than `avoid` when there is
    // one; `avoid` itself when it is the only usable title; null when none.
    virtual std::shared_ptr<TMusicStream>
    GetRandomMusicFromPlaylist(const std::string& playlist, const std::shared_ptr<TMusicStream>& avoid);
    virtual void RegisterSoundSource(const std::shared_ptr<TSoundSourceElement>& source);
    virtual std::shared_ptr<TSoundSourceElement> GetSoundSource(const std::string& guid) const;
    // Music plays on the active channel.
    virtual bool IsPlaying() const;
    virtual void Mute(bool on);
    virtual int32_t MuteSfx(bool on);
    virtual int32_t MuteMusic(bool on);
    virtual bool IsMuted() const { return HasMutedSfx() && HasMutedMusic(); }
    virtual bool HasMutedMusic() const { return musicOn == 0; }
    virtual bool HasMutedSfx() const { return sfxOn == 0; }
    // Once per simulation update: sources follow, titles continue and fade.
    virtual void Update();
    virtual void FadeOverToNextTitle();
    virtual void SetMusicVolume(float volume);
    virtual void SwitchMusicChannels();
    virtual void PlaySfx(const std::shared_ptr<TAudioSound>& sound, TAudioChannel* channel);
    virtual int32_t PlayMusicPlaylist(const std::string& name) { return PlayMusicOrPlaylist(name, true); }
    virtual int32_t PlayMusic(const std::string& name) { return PlayMusicOrPlaylist(name, false); }
    virtual int32_t PlayMusicOrPlaylist(const std::string& name, bool fromPlaylist);
    virtual bool HasMusicStream(const std::string& name, const std::string& playlist);
    virtual std::shared_ptr<TMusicStream> GetMusicStream(const std::string& name,
                                                         const std::string& playlist);
    virtual std::shared_ptr<TAudioSound> GetSfx(const std::string& name, const std::string& playlist);
    virtual float GetSfxVolume(const std::string&) const { return 0.2f; }
    virtual float GetMusicVolume(const std::string&) const { return defaultMusicVolume; }

    // Asks for a title to start on the main thread's next Update (a title
    // marked to play as soon as it is loaded, from the loader thread).
    void PlayMusicLater(const std::string& name);
    // True on the thread that made the manager.
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

private:
    bool addEntry(const std::string& name, const TSoundEntry& entry, const std::string& lists);
    bool addToPlaylist(const std::string& playlist, const std::string& name, const TSoundEntry& entry);
    std::vector<TSoundEntry> playlistCopy(const std::string& key);
    // Ends a cross-fade at once: the incoming title takes over.
    void finishFade();

    mutable std::recursive_mutex tableLock; // soundFiles, playlists, pendingMusic
    std::vector<std::string> pendingMusic;
    std::thread::id mainThread;

    static inline std::shared_ptr<TSoundManager> instance;
};

// The sound manager (made on first use).
TSoundManager& GetSoundManager();
