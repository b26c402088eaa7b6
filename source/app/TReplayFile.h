#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// What one simulation update read of the input, as a recorded session
// stores it: the platform clock at the update's start, the frames drawn
// since the update before, and the answers the input gave.
struct TReplayUpdate {
    int64_t number = 0;
    int32_t clock = 0;
    int32_t frames = 0;
    // Keys (1 to 255) and buttons (1 to 3) that were answered as held.
    std::bitset<256> keys;
    std::array<bool, 4> buttons{};
    // Presses of buttons 1 to 3 taken during the update.
    std::array<int32_t, 4> hits{};
    int32_t wheel = 0;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    // Typed characters taken during the update, in order.
    std::vector<int32_t> chars;
    bool background = false;
    // The window was closed (or a quit asked for) after this update.
    bool quit = false;
};

// The start of a recorded session.
struct TReplayHeader {
    int32_t format = 1;
    // The game's version text of the recording build.
    std::string version;
    // The command line of the recording (without --record and its file).
    std::vector<std::string> switches;
    // The seed of the game's generator at start-up.
    int32_t seed = 0;
    // The seed of the platform's general generator (sounds, screen dissolves).
    uint32_t random = 0;
    // The platform clock when the clocks started.
    int32_t clock = 0;
};

// The text form of a recorded session ("orbivane-replay 1"), UTF-8, one
// item per line:
//   orbivane-replay 1
//   version <the game's version text>
//   switch <one command-line switch>            (any number)
//   seed <start-up seed>
//   random <seed of the general generator>
//   clock <platform clock at the start>
// then, in the order they happened:
//   file <bytes> <name>      followed by exactly that many bytes and a line
//                            break: a player's file read and not written
//                            before (settings, profile, savegames)
//   u <n> <clock> <frames> [field ...]
//                            update n (from 1, one more each line); only
//                            what changed since the update before:
//                            keys=65,160  buttons=1  hits=1:2  wheel=-3
//                            pointer=<x>,<y> (hexadecimal floats, exact)
//                            chars=104,105  background=1  quit
//                            ("keys=" and "buttons=": none held any more)
//   check <n> <checksum>     the session's checksum after update n
namespace ReplayFormat {
constexpr const char* MAGIC = "orbivane-replay";
constexpr int32_t VERSION = 1;
// Largest embedded file, longest line.
constexpr int64_t FILE_LIMIT = 64LL * 1024 * 1024;
constexpr size_t LINE_LIMIT = 64 * 1024;
// The designed area the pointer stays in.
constexpr float AREA_W = 320.0f;
constexpr float AREA_H = 200.0f;

std::string HeaderText(const TReplayHeader& header);
// The line of `now` (with its line break), fields only where it differs from `before`.
std::string UpdateLine(const TReplayUpdate& now, const TReplayUpdate& before);
std::string FileBlock(const std::string& name, const std::string& bytes);
std::string CheckLine(int64_t update, const std::string& checksum);
// A float as an exact hexadecimal text, and back (false for anything else).
std::string FloatText(float value);
bool ParseFloat(const std::string& text, float& value);
// A player's file name as a recording may carry it: relative, no "." or
// ".." parts, no empty parts, no backslashes.
bool SafeName(const std::string& name);
} // namespace ReplayFormat

// Reads a recorded session item by item, checking every line; a file of
// any size is read as it is played, never whole. Refusals and the note
// for a cut-off end name the line ("line 12: ...").
class TReplayReader : public TObject {
    ORBIVANE_CLASS(TReplayReader, TObject)
public:
    enum Kind { UPDATE, FILE, CHECK, END, CUT, REFUSED };

    TReplayReader() = default;
    explicit TReplayReader(std::istream& in) : input(&in) {}

    // The header; false when refused (Message says why).
    virtual bool ReadHeader(TReplayHeader& header);
    // The next item: UPDATE (Update()), FILE (FileName(), FileBytes()),
    // CHECK (CheckUpdate(), CheckText()), END, CUT (the last line is
    // incomplete: everything before it was whole) or REFUSED.
    virtual Kind Next();

    const std::string& Message() const { return message; }
    const TReplayUpdate& Update() const { return update; }
    const std::string& FileName() const { return fileName; }
    const std::string& FileBytes() const { return fileBytes; }
    int64_t CheckUpdate() const { return checkUpdate; }
    const std::string& CheckText() const { return checkText; }
    // The line the last item began on.
    int64_t Line() const { return itemLine; }

private:
    // Reads one line without its break; whole is false at the end of a
    // line cut off by the end of the file. False at the end or when the
    // line is too long (then message is set).
    bool readLine(std::string& line, bool& whole);
    Kind refuse(const std::string& why);
    Kind cut();
    bool parseUpdate(const std::string& line);

    std::istream* input = nullptr;
    std::string message;
    TReplayUpdate update;
    std::string fileName;
    std::string fileBytes;
    int64_t checkUpdate = 0;
    std::string checkText;
    int64_t nextLine = 1;
    int64_t itemLine = 0;
};
