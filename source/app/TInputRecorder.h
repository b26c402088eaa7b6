#pragma once

#include "app/TReplayFile.h"
#include "framework/input/TInputSource.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

// The input source of `--record FILE`: answers from the platform as the
// live source does and writes down, update by update, what it answered
// (see TReplayFile.h for the file), the player's files read and not
// written before, and a checksum of the session every 300 updates and at
// the end. The file is flushed once a second, so a crash leaves it whole
// to its last line; a file that cannot be written any more (a full disk)
// gives one log line and the game plays on.
class TInputRecorder : public TInputSource {
    ORBIVANE_CLASS(TInputRecorder, TInputSource)
public:
    static constexpr int64_t CHECK_EVERY = 300;

    ~TInputRecorder() override;
    // Opens the file for writing; false with a one-line `error` when it cannot.
    virtual bool Open(const std::string& path, std::string& error);
    // Writes the header and starts watching the player's files.
    virtual void Start(const TReplayHeader& header);
    // The last line and the closing check; returns the line
    // "replay updates=<n> screen=<name> checksum=<hex>".
    virtual std::string Finish();

    void BeginUpdate() override;
    void EndUpdate() override;
    void NoteFrame() override { framesSinceUpdate += 1; }
    bool KeyDown(int32_t key) override;
    bool MouseDown(int32_t button) override;
    int32_t MouseHit(int32_t button) override;
    int32_t MouseZ() override;
    float PointerX() override;
    float PointerY() override;
    int32_t GetChar() override;
    bool Background() override;
    bool TakeQuitRequest() override;

    // The name a read or written path has in the player's folder ("" for
    // files a recording does not carry: only settings, profiles and savegames).
    static std::string CarriedName(const std::string& path);

    // For tests: writing fails from now on, as on a full disk.
    bool failWrites = false;

private:
    void write(const std::string& text);
    void writePending();
    void noteRead(const std::string& path);

    std::FILE* file = nullptr;
    std::string filePath;
    bool failed = false;
    TReplayUpdate current;
    TReplayUpdate before;
    int32_t framesSinceUpdate = 0;
    std::string pendingLine;
    std::string pendingCheck;
    int64_t lastCheck = 0;
    std::string lastChecksum;
    std::string lastScreen;
    std::set<std::string> written;
    std::set<std::string> carried;
    std::chrono::steady_clock::time_point lastFlush;
};
