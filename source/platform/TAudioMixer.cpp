/*
 * Sums up to MAX_VOICES voices into interleaved stereo floats. The main thread changes a voice
 * under its mutex and keeps the shared_ptr owners. Mix, on the output thread, copies a voice's raw
 * pointers and state under the lock, mixes outside it, and writes position and active back only if
 * the voice's generation has not changed meanwhile. Sounds and titles dropped while another thread
 * mixes are queued with the pass count and freed by CollectRetired once that count has moved past
 * them, so no pass that is still running reads a freed object.
 */
#include "platform/TAudioMixer.h"

#include "platform/TAudioSound.h"
#include "platform/TMusicSource.h"

#include <algorithm>
#include <cmath>

namespace {
// Stereo frames of music taken from a title per mixing step.
constexpr int MUSIC_STEP = 1024;

// Sums are clipped to the output range; NaN becomes silence.
float clip(float value) {
    if (value > 1.0f) {
        return 1.0f;
    }
    if (value < -1.0f) {
        return -1.0f;
    }
    // NaN is the only value unequal to itself, so it turns into 0.
    return value == value ? value : 0.0f;
}

// Left and right gains for a volume and a pan: the far side is attenuated,
// the near side keeps the full volume.
void gains(const TVoiceSettings& settings, float& left, float& right) {
    // Volume 1 with pan 0.5 gives left 0.5 and right 1; pan -0.5 gives left 1 and right 0.5.
    left = settings.volume * (settings.pan > 0.0f ? 1.0f - settings.pan : 1.0f);
    right = settings.volume * (settings.pan < 0.0f ? 1.0f + settings.pan : 1.0f);
}
} // namespace

// A rate of 0 or less falls back to 48000.
TAudioMixer::TAudioMixer(int rate) : rate(rate > 0 ? rate : 48000) {
    // One step of stereo frames, so mixMusic never allocates during a pass.
    scratch.assign(MUSIC_STEP * 2, 0.0f);
}

void TAudioMixer::SetConcurrent(bool on) {
    concurrent.store(on, std::memory_order_release);
    if (!on) {
        CollectRetired();
    }
}

int TAudioMixer::AllocVoice() {
    // Frees whatever a finished pass no longer reads before a voice is handed out again.
    CollectRetired();
    for (int i = 0; i < MAX_VOICES; ++i) {
        Voice& voice = voices[static_cast<size_t>(i)];
        if (!voice.inUse) {
            // inUse is main-thread only, so it needs no lock; the fields Mix reads are reset under
            // it.
            voice.inUse = true;
            std::lock_guard<std::mutex> guard(voice.lock);
            voice.settings = TVoiceSettings();
            voice.position = 0;
            voice.active = false;
            return i;
        }
    }
    return -1;
}

void TAudioMixer::release(Voice& voice) {
    voice.sound = nullptr;
    voice.music = nullptr;
    voice.active = false;
    voice.position = 0;
    // A pass that copied this voice before the change sees a different generation and does not
    // write its stale position or active flag back.
    ++voice.generation;
    if (voice.soundOwner) {
        // When no other thread mixes, retire drops the object at once; otherwise it waits in the
        // retired list.
        retire(std::move(voice.soundOwner));
        voice.soundOwner.reset();
    }
    if (voice.musicOwner) {
        retire(std::move(voice.musicOwner));
        voice.musicOwner.reset();
    }
}

void TAudioMixer::FreeVoice(int index) {
    if (!valid(index)) {
        return;
    }
    Voice& voice = voices[static_cast<size_t>(index)];
    {
        std::lock_guard<std::mutex> guard(voice.lock);
        release(voice);
        voice.settings = TVoiceSettings();
    }
    // The voice becomes free again only after its content was dropped under the lock.
    voice.inUse = false;
    CollectRetired();
}

void TAudioMixer::PlaySound(int index, std::shared_ptr<const TAudioSound> sound) {
    if (!valid(index) || !sound) {
        return;
    }
    Voice& voice = voices[static_cast<size_t>(index)];
    std::lock_guard<std::mutex> guard(voice.lock);
    release(voice);
    // Mix uses the raw pointer while the owner field, main-thread only, keeps the sound alive.
    voice.sound = sound.get();
    voice.soundOwner = std::move(sound);
    voice.settings.paused = false;
    voice.active = true;
}

void TAudioMixer::CueMusic(int index, std::shared_ptr<TMusicSource> music) {
    if (!valid(index) || !music) {
        return;
    }
    Voice& voice = voices[static_cast<size_t>(index)];
    std::lock_guard<std::mutex> guard(voice.lock);
    release(voice);
    voice.music = music.get();
    voice.musicOwner = std::move(music);
    // A cued title stays silent until the channel resumes it; Mix skips paused voices.
    voice.settings.paused = true;
    voice.active = true;
}

void TAudioMixer::Stop(int index) {
    if (!valid(index)) {
        return;
    }
    Voice& voice = voices[static_cast<size_t>(index)];
    {
        std::lock_guard<std::mutex> guard(voice.lock);
        release(voice);
    }
    CollectRetired();
}

void TAudioMixer::SetPaused(int index, bool paused) {
    if (valid(index)) {
        Voice& voice = voices[static_cast<size_t>(index)];
        std::lock_guard<std::mutex> guard(voice.lock);
        voice.settings.paused = paused;
    }
}

void TAudioMixer::SetVolume(int index, float volume) {
    if (valid(index)) {
        Voice& voice = voices[static_cast<size_t>(index)];
        std::lock_guard<std::mutex> guard(voice.lock);
        // Negative and NaN volumes are silence; absurd ones are capped.
        voice.settings.volume = volume > 0.0f ? std::min(volume, 16.0f) : 0.0f;
    }
}

void TAudioMixer::SetPan(int index, float pan) {
    if (valid(index)) {
        Voice& voice = voices[static_cast<size_t>(index)];
        std::lock_guard<std::mutex> guard(voice.lock);
        // NaN centres the pan; anything else is clamped, e.g. 3 becomes 1.
        voice.settings.pan = pan == pan ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    }
}

void TAudioMixer::SetDepth(int index, float depth) {
    if (valid(index)) {
        Voice& voice = voices[static_cast<size_t>(index)];
        std::lock_guard<std::mutex> guard(voice.lock);
        voice.settings.depth = depth == depth ? depth : 0.0f;
    }
}

TVoiceSettings TAudioMixer::Settings(int index) const {
    if (!valid(index)) {
        return TVoiceSettings();
    }
    const Voice& voice = voices[static_cast<size_t>(index)];
    std::lock_guard<std::mutex> guard(voice.lock);
    return voice.settings;
}

bool TAudioMixer::Playing(int index) const {
    if (!valid(index)) {
        return false;
    }
    const Voice& voice = voices[static_cast<size_t>(index)];
    std::lock_guard<std::mutex> guard(voice.lock);
    return voice.active;
}

int64_t TAudioMixer::Position(int index) const {
    if (!valid(index)) {
        return 0;
    }
    const Voice& voice = voices[static_cast<size_t>(index)];
    std::lock_guard<std::mutex> guard(voice.lock);
    return voice.position;
}

std::shared_ptr<TMusicSource> TAudioMixer::Music(int index) const {
    if (!valid(index)) {
        return nullptr;
    }
    // Read without the lock because only the main thread writes musicOwner.
    return voices[static_cast<size_t>(index)].musicOwner;
}

void TAudioMixer::retire(std::shared_ptr<const void> object) {
    if (!concurrent.load(std::memory_order_acquire)) {
        // The parameter owns the object here, so it is released when the function returns.
        return; // nobody else mixes: dropped here, on the main thread
    }
    // Records the pass count at the moment of dropping; a pass still running ends by raising it.
    retired.push_back({std::move(object), passes.load(std::memory_order_acquire)});
}

void TAudioMixer::CollectRetired() {
    if (retired.empty()) {
        return;
    }
    // A pass that was running when an object was dropped has ended once the
    // count moved on; later passes never saw the object.
    const uint64_t now = passes.load(std::memory_order_acquire);
    const bool alone = !concurrent.load(std::memory_order_acquire);
    // An object dropped at count 5, while the sixth pass runs, is freed once that pass lifts the
    // count to 6. Without a concurrent mixer, everything is freed.
    std::erase_if(retired, [&](const Retired& item) { return alone || now > item.pass; });
}

void TAudioMixer::mixSound(const TAudioSound& sound, int64_t& position, bool& active, float left, float right,
                           float* out, int frames) const {
    const int64_t length = sound.Frames();
    const float* samples = sound.Samples().data();
    const bool stereo = sound.Channels() > 1;
    int done = 0;
    // Loops over wraps, so a looping sound shorter than the buffer fills all of it.
    while (done < frames && active) {
        if (position >= length) {
            // An empty looping sound ends instead of spinning forever at position 0.
            if (sound.Loops() && length > 0) {
                position = 0;
            } else {
                active = false;
                break;
            }
        }
        // At most what remains of the buffer and of the sound, e.g. 512 frames asked with 200 left
        // gives 200.
        const int count = static_cast<int>(std::min<int64_t>(frames - done, length - position));
        float* target = out + 2 * done;
        if (stereo) {
            const float* from = samples + 2 * position;
            for (int i = 0; i < count; ++i) {
                target[2 * i] += from[2 * i] * left;
                target[2 * i + 1] += from[2 * i + 1] * right;
            }
        } else {
            // Mono samples go to both sides, each with its own gain.
            const float* from = samples + position;
            for (int i = 0; i < count; ++i) {
                target[2 * i] += from[i] * left;
                target[2 * i + 1] += from[i] * right;
            }
        }
        position += count;
        done += count;
    }
    // A sound that ends exactly at the buffer's end is marked finished now, not one pass later.
    if (position >= length && !sound.Loops()) {
        active = false;
    }
}

void TAudioMixer::mixMusic(TMusicSource& music, int64_t& position, bool& active, float left, float right,
                           float* out, int frames) {
    int done = 0;
    while (done < frames) {
        // Chunks of at most MUSIC_STEP frames fit the preallocated scratch buffer.
        const int want = std::min(frames - done, MUSIC_STEP);
        const int got = music.Drain(scratch.data(), want);
        float* target = out + 2 * done;
        for (int i = 0; i < got; ++i) {
            target[2 * i] += scratch[static_cast<size_t>(2 * i)] * left;
            target[2 * i + 1] += scratch[static_cast<size_t>(2 * i + 1)] * right;
        }
        done += got;
        position += got;
        // A short read ends the pass; the rest of the buffer stays the silence Mix filled in.
        if (got < want) {
            if (music.Ended()) {
                active = false;
            } else {
                music.CountUnderrun(); // the rest of this pass is silence
            }
            return;
        }
    }
    if (music.Ended()) {
        active = false;
    }
}

void TAudioMixer::Mix(float* out, int frames) {
    // The buffer is zeroed first because every voice adds into it; a negative frame count fills
    // nothing.
    std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
    for (Voice& voice : voices) {
        const TAudioSound* sound;
        TMusicSource* music;
        TVoiceSettings settings;
        int64_t position;
        bool active;
        uint32_t generation;
        {
            std::lock_guard<std::mutex> guard(voice.lock);
            sound = voice.sound;
            music = voice.music;
            settings = voice.settings;
            position = voice.position;
            active = voice.active;
            generation = voice.generation;
        }
        // Paused or finished voices keep their position unchanged.
        if (!active || settings.paused) {
            continue;
        }
        float left, right;
        gains(settings, left, right);
        if (sound) {
            mixSound(*sound, position, active, left, right, out, frames);
        } else if (music) {
            mixMusic(*music, position, active, left, right, out, frames);
        }
        std::lock_guard<std::mutex> guard(voice.lock);
        // If the main thread replaced or stopped the voice during mixing, the new content's state
        // is kept.
        if (voice.generation == generation) {
            voice.position = position;
            voice.active = active;
        }
    }
    // Clipping happens once, after all voices are summed.
    for (int i = 0; i < 2 * frames; ++i) {
        out[i] = clip(out[i]);
    }
    // Raising the count marks the end of the pass, which is what CollectRetired waits for.
    passes.fetch_add(1, std::memory_order_acq_rel);
}
