#pragma once

#include "app/TReplayFile.h"
#include "framework/input/TInputSource.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class TApp;

// The input source of `--replay FILE`: every update gets the moment and
// the input its line recorded, whatever the platform says; before each
// update the recorded number of frames is drawn (drawing changes what the
// next update reads), embedded files are put into the player's folder when
// their turn comes, and every check line is compared with the session's
// checksum at that update.
class TReplayPlayer : public TInputSource {
    ORBIVANE_CLASS(TReplayPlayer, TInputSource)
public:
    // Exit statuses of a replay.
    static constexpr int MATCHED = 0;
    static constexpr int MISMATCH = 1;
    static constexpr int REFUSED = 2;

    // Reads the file's header; false with a one-line `error` (naming the
    // line) when the file is refused.
    virtual bool Open(const std::string& path, std::string& error);
    const TReplayHeader& Header() const { return header; }
    // Puts the files embedded before the first update into the player's
    // folder (before the game reads its settings); false when refused.
    virtual bool PrepareFiles(std::string& error);
    // Runs the application through the recording: prepare, start, every
    // update as recorded. `paced`: at the recorded pace in the window (live
    // window events are still processed, and closing the window ends the
    // replay), else as fast as it can. `updateChecks` rewrites the file's
    // check lines with what this build computes instead of comparing.
    // Prints "replay updates=<n> screen=<name> checksum=<hex>" and returns
    // MATCHED, MISMATCH (at the first check that differs; the state is
    // printed as trace lines) or REFUSED (a bad line).
    virtual int Play(TApp& app, bool paced, bool updateChecks);
    // Runs after the last update when every check matched, before the
    // application shuts down; its status becomes the replay's (the frame of
    // `--frame`). Empty: nothing.
    std::function<int()> atEnd;

    void BeginUpdate() override;
    // The session's checksum at the end of every update, where the recording took it.
    void EndUpdate() override;
    bool KeyDown(int32_t key) override;
    bool MouseDown(int32_t button) override;
    int32_t MouseHit(int32_t button) override;
    int32_t MouseZ() override;
    float PointerX() override;
    float PointerY() override;
    int32_t GetChar() override;
    bool Background() override;
    bool TakeQuitRequest() override { return false; }
    void FlushKeys() override {}
    void FlushMouse() override {}

private:
    bool writeFile(std::string& error);
    bool rewriteChecks(const std::map<int64_t, std::string>& checks, std::string& error);

    std::string path;
    std::unique_ptr<std::istream> stream;
    TReplayReader reader;
    TReplayHeader header;
    // The item read ahead of the first update.
    TReplayReader::Kind pending = TReplayReader::END;
    TReplayUpdate current;
    std::array<bool, 4> hitsTaken{};
    size_t charsTaken = 0;
    std::string checksum;
};
