#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>

class TAudioChannel;

// A music title that is streamed when it plays. The file is opened only when
// the title is first cued; a title whose file cannot be cued is logged once
// and marked unusable, so it is never picked again.
class TMusicStream : public TObject {
    ORBIVANE_CLASS(TMusicStream, TObject)
public:
    int32_t loop = 0;
    std::string url = "unknown";
    // Milliseconds of one pass, 0 while unknown (it is known once cued).
    int32_t playtime = 0;
    int32_t playing = 0;
    // Audio clock in milliseconds at the last start.
    int64_t lastChannelTime = 0;
    // False once cueing the file failed.
    bool usable = true;

    static std::shared_ptr<TMusicStream> Create(const std::string& url, bool loop);
    // A new stream of the same class with the same loop and url.
    virtual std::shared_ptr<TMusicStream> Clone(bool deep) const;
    // A url is set and the title has not failed.
    virtual bool isValid() const;
    virtual bool IsPlaying() const { return playing != 0; }
    virtual void SetPlaying(int32_t value) { playing = value; }
    virtual void SetLoopedPlaytime(int32_t milliseconds) { playtime = milliseconds; }
    virtual int32_t GetLoopedPlaytime() const { return playtime; }
    // 0 when not playing, else milliseconds since the last start.
    virtual int32_t GetLoopedTimePlayed() const;
    virtual int32_t GetLoopedPlaytimeLeft() const;
    // Cues the title into a new paused channel at that volume; null (logged
    // once, title marked unusable) when it cannot be cued.
    virtual std::shared_ptr<TAudioChannel> GetChannel(float volume);

protected:
    virtual std::shared_ptr<TMusicStream> makeEmpty() const;
};
