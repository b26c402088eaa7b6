/*
 * A streamed music title keeps only its url and loop flag until GetChannel cues the file through
 * the platform audio. Cueing learns the length, records the start time on the audio clock and
 * marks the title playing. The timing getters then measure elapsed and remaining time against that
 * clock. A failed cue clears usable, so isValid fails and the manager's playlist draws skip the
 * title from then on.
 */
#include "framework/sound/TMusicStream.h"

#include "framework/base/TNumber.h"
#include "framework/log/TLogger.h"
#include "platform/TAudio.h"
#include "platform/TAudioChannel.h"

ORBIVANE_DEFINE_CLASS(TMusicStream, [](TClassBuilder<TMusicStream>& c) {
    c.Field("loop", &TMusicStream::loop);
    c.Field("url", &TMusicStream::url);
    c.Field("playtime", &TMusicStream::playtime);
    c.Field("playing", &TMusicStream::playing);
    c.Field("lastChannelTime", &TMusicStream::lastChannelTime);
})

std::shared_ptr<TMusicStream> TMusicStream::Create(const std::string& url, bool loop) {
    auto stream = std::make_shared<TMusicStream>();
    stream->url = url;
    stream->loop = loop ? 1 : 0;
    return stream;
}

std::shared_ptr<TMusicStream> TMusicStream::makeEmpty() const {
    return std::make_shared<TMusicStream>();
}

std::shared_ptr<TMusicStream> TMusicStream::Clone(bool) const {
    // makeEmpty keeps the subclass of the copy. Playtime, playing state and usable start fresh
    // rather than being copied.
    auto copy = makeEmpty();
    copy->loop = loop;
    copy->url = url;
    return copy;
}

bool TMusicStream::isValid() const {
    return !url.empty() && usable;
}

int32_t TMusicStream::GetLoopedTimePlayed() const {
    if (!IsPlaying()) {
        return 0;
    }
    // The difference is clamped into the int32 range so a long run cannot overflow the result.
    return TNumber::ClampInt(Audio().MilliSecs() - lastChannelTime);
}

int32_t TMusicStream::GetLoopedPlaytimeLeft() const {
    // The result is negative once a pass has run longer than its known length, and also while the
    // length is still 0. For example, a playtime of 180000 with 179000 played leaves 1000.
    return TNumber::ClampInt(static_cast<int64_t>(GetLoopedPlaytime()) - GetLoopedTimePlayed());
}

std::shared_ptr<TAudioChannel> TMusicStream::GetChannel(float volume) {
    // A title that failed before returns null without logging again.
    if (!usable) {
        return nullptr;
    }
    if (url.empty()) {
        TLogger::Log("TMusicStream.GetChannel()", "no url to play", LOG_ERROR);
        usable = false;
        return nullptr;
    }
    std::string error;
    int64_t length = -1;
    auto channel = Audio().CueMusic(url, loop != 0, error, &length);
    if (!channel) {
        TLogger::Log("TMusicStream.GetChannel()",
                     "TMusicStream.GetChannel() failed to CueMusic \"" + url + "\": " + error, LOG_ERROR);
        usable = false;
        return nullptr;
    }
    // The length is stored only when the platform reports a positive one; otherwise the previous
    // playtime (0 until known) is kept.
    if (length > 0) {
        SetLoopedPlaytime(TNumber::ClampInt(length));
    }
    // This start time is what GetLoopedTimePlayed measures from.
    lastChannelTime = Audio().MilliSecs();
    SetPlaying(1);
    channel->SetVolume(volume);
    return channel;
}
