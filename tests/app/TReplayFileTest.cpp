/*
 * Tests the replay text format and the recorder that writes it. readAll reads a text as a replay
 * does, the header first and then items until END, CUT or REFUSED, and keeps the last update
 * number and the message. The table of bad files checks that each refusal or cut names its line.
 * The round-trip test writes a header, an update, an embedded file, a second update written as a
 * change from the first, and a check through ReplayFormat, then reads each back with
 * TReplayReader. The recorder tests open a real file in the temp directory, call Start, then
 * BeginUpdate and EndUpdate per update and Finish, and inspect the text written.
 */
#include "app/TReplayFile.h"
#include "app/TInputRecorder.h"
#include "framework/files/TDataFolder.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

const std::string HEADER = "orbivane-replay 1\nversion v1\nswitch --play\nseed 5\nrandom 7\nclock 100\n";

struct ReadResult {
    bool headerRead = false;
    // The defaults describe a text with no update read: updates stays 0 until an UPDATE item
    // comes.
    TReplayReader::Kind last = TReplayReader::END;
    int64_t updates = 0;
    std::string message;
};

// Reads a whole text as the replay does: header, then items to the end.
ReadResult readAll(const std::string& text) {
    std::istringstream in(text);
    TReplayReader reader(in);
    TReplayHeader header;
    ReadResult result;
    result.headerRead = reader.ReadHeader(header);
    // A header that does not read is reported as REFUSED, with the reader's message and no
    // updates.
    if (!result.headerRead) {
        result.last = TReplayReader::REFUSED;
        result.message = reader.Message();
        return result;
    }
    while (true) {
        result.last = reader.Next();
        if (result.last == TReplayReader::UPDATE) {
            // updates keeps the number of the last update read, so a refusal or a cut shows how
            // far the replay got; FILE and CHECK items just move on.
            result.updates = reader.Update().number;
        }
        if (result.last == TReplayReader::END || result.last == TReplayReader::CUT ||
            result.last == TReplayReader::REFUSED) {
            result.message = reader.Message();
            return result;
        }
    }
}

// Messages are matched as substrings, so a case may give only the part that matters, and an empty
// expected message matches anything.
TEST(TReplayFileTest, BadFilesAreRefusedNamingTheLine) {
    struct Case {
        const char* name;
        std::string text;
        TReplayReader::Kind kind;
        int64_t updates;
        const char* message;
    };
    // Clock cases: 2147483600 then -2147483600 is accepted as a forward step of 96 once the 32-bit
    // value wraps (-2147483600 - 2147483600 + 4294967296 = 96), while 120 after 133, or 99 after
    // the header's 100, goes back. Pointer values are hex floats: 1.4p+8 is 1.25 x 256 = 320, just
    // right of a 320-wide area, and -1p+0 is -1, above it.
    const std::vector<Case> cases = {
        {"empty", "", TReplayReader::REFUSED, 0, "the file is empty"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), TReplayReader::REFUSED, 0,
         "line 1: not UTF-8 text"},
        {"not a replay", "hello\n", TReplayReader::REFUSED, 0, "line 1: not a recorded session"},
        {"version 2", "orbivane-replay 2\nversion v1\n", TReplayReader::REFUSED, 0, "line 1: format 2"},
        {"header cut", "orbivane-replay 1\nversion v1\nseed 5\nrand", TReplayReader::REFUSED, 0,
         "line 4: the file ends inside the header"},
        {"negative seed", "orbivane-replay 1\nversion v1\nseed -5\n", TReplayReader::REFUSED, 0, "line 3"},
        {"whole", HEADER + "u 1 133 1\nu 2 166 2 keys=65\ncheck 2 00ff\n", TReplayReader::END, 2, ""},
        {"cut mid-line", HEADER + "u 1 133 1\nu 2 166 2\nu 3 19", TReplayReader::CUT, 2,
         "line 9 is cut off: replayed to update 2"},
        {"cut embedded file", HEADER + "u 1 133 1\nfile 100 savegames/a.xml\n<bmo", TReplayReader::CUT, 1,
         "line 8 is cut off"},
        {"update skipped", HEADER + "u 1 133 1\nu 3 166 1\n", TReplayReader::REFUSED, 1,
         "line 8: update 3 follows update 1"},
        {"update repeated", HEADER + "u 1 133 1\nu 1 166 1\n", TReplayReader::REFUSED, 1,
         "line 8: update 1 follows update 1"},
        {"clock back", HEADER + "u 1 133 1\nu 2 120 1\n", TReplayReader::REFUSED, 1,
         "line 8: the clock goes back (120 after 133)"},
        {"clock before start", HEADER + "u 1 99 1\n", TReplayReader::REFUSED, 0,
         "line 7: the clock goes back"},
        {"clock wraps", HEADER + "u 1 2147483600 1\nu 2 -2147483600 1\n", TReplayReader::END, 2, ""},
        {"NaN pointer", HEADER + "u 1 133 1 pointer=nan,1p+0\n", TReplayReader::REFUSED, 0,
         "line 7: pointer \"nan,1p+0\" is not two numbers"},
        {"pointer right of the area", HEADER + "u 1 133 1 pointer=1.4p+8,1p+0\n", TReplayReader::REFUSED, 0,
         "outside the 320 x 200 area"},
        {"pointer above the area", HEADER + "u 1 133 1 pointer=1p+0,-1p+0\n", TReplayReader::REFUSED, 0,
         "outside the 320 x 200 area"},
        {"button 4", HEADER + "u 1 133 1 buttons=4\n", TReplayReader::REFUSED, 0,
         "line 7: button 4 is not a mouse button"},
        {"button 4 pressed", HEADER + "u 1 133 1 hits=4:1\n", TReplayReader::REFUSED, 0,
         "line 7: button 4 is not a mouse button"},
        {"key 300", HEADER + "u 1 133 1 keys=65,300\n", TReplayReader::REFUSED, 0,
         "line 7: key 300 is not a key code"},
        {"invalid UTF-8", HEADER + "u 1 133 1\nu 2 166 1 chars=\xC3\x28\n", TReplayReader::REFUSED, 1,
         "line 8: not UTF-8 text"},
        {"unknown field", HEADER + "u 1 133 1 jump=1\n", TReplayReader::REFUSED, 0,
         "unknown field \"jump=1\""},
        {"huge embedded file", HEADER + "file 2147483648 savegames/big.xml\n", TReplayReader::REFUSED, 0,
         "line 7: an embedded file of 2147483648 bytes"},
        {"file outside the folder", HEADER + "file 2 ../../etc/x\nab\n", TReplayReader::REFUSED, 0,
         "not a name inside the player's folder"},
        {"check of another update", HEADER + "u 1 133 1\ncheck 5 00ff\n", TReplayReader::REFUSED, 1,
         "line 8: a check for update 5 after update 1"},
        {"long line", HEADER + "u 1 133 1 chars=" + std::string(70000, '1') + "\n", TReplayReader::REFUSED, 0,
         "line 7: longer than"},
    };
    // A partial last line, as in the cut cases, gives CUT and keeps the updates read before it; a
    // complete line that breaks a rule gives REFUSED.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const ReadResult result = readAll(each.text);
        EXPECT_EQ(result.last, each.kind);
        EXPECT_EQ(result.updates, each.updates);
        EXPECT_NE(result.message.find(each.message), std::string::npos) << result.message;
    }
}

TEST(TReplayFileTest, LinesGiveBackExactlyWhatWasRecorded) {
    TReplayUpdate first;
    first.number = 1;
    first.clock = 133;
    first.frames = 2;
    first.keys.set(65);
    first.keys.set(160);
    first.buttons[1] = true;
    first.hits[1] = 2;
    first.wheel = -3;
    // The pointer values sit one float step above 100 and just under the 200 edge, so only an
    // exact text form of the float gives them back.
    first.pointerX = std::nextafter(100.0f, 200.0f);
    first.pointerY = 199.99998f;
    first.chars = {104, 252, -5};
    first.background = true;
    TReplayUpdate second = first;
    second.number = 2;
    second.clock = 166;
    second.keys.reset(65);
    second.buttons[1] = false;
    second.hits = {};
    second.chars.clear();
    // The second update differs from the first in keys, buttons, hits, chars and quit, and matches
    // it in wheel, pointer and background.
    second.quit = true;
    TReplayHeader header;
    header.version = "v1.0 Build \"x\"";
    header.switches = {"--play", "--data-dir", "a folder"};
    header.seed = 5;
    // 4000000000 is above the int32 range, so the random state has to come back as an unsigned
    // 32-bit value.
    header.random = 4000000000u;
    header.clock = 100;
    TReplayUpdate none;
    // The first line is written against an empty update at the header's clock, so it carries every
    // field that differs from that start.
    none.clock = header.clock;
    const std::string text = ReplayFormat::HeaderText(header) + ReplayFormat::UpdateLine(first, none) +
                             ReplayFormat::FileBlock("savegames/a.xml", "<a>\n\n</a>") +
                             ReplayFormat::UpdateLine(second, first) + ReplayFormat::CheckLine(2, "0123");
    // Unchanged values are left out of the second line.
    EXPECT_EQ(ReplayFormat::UpdateLine(second, first), "u 2 166 2 keys=160 buttons= quit\n");

    std::istringstream in(text);
    TReplayReader reader(in);
    TReplayHeader read;
    ASSERT_TRUE(reader.ReadHeader(read));
    EXPECT_EQ(read.version, header.version);
    EXPECT_EQ(read.switches, header.switches);
    EXPECT_EQ(read.random, header.random);
    ASSERT_EQ(reader.Next(), TReplayReader::UPDATE);
    const TReplayUpdate& got = reader.Update();
    EXPECT_EQ(got.keys, first.keys);
    EXPECT_EQ(got.buttons, first.buttons);
    EXPECT_EQ(got.hits, first.hits);
    EXPECT_EQ(got.wheel, first.wheel);
    EXPECT_EQ(got.pointerX, first.pointerX);
    EXPECT_EQ(got.pointerY, first.pointerY);
    EXPECT_EQ(got.chars, first.chars);
    EXPECT_TRUE(got.background);
    ASSERT_EQ(reader.Next(), TReplayReader::FILE);
    EXPECT_EQ(reader.FileName(), "savegames/a.xml");
    // The embedded file's bytes, with the blank line and no final newline, come back unchanged.
    EXPECT_EQ(reader.FileBytes(), "<a>\n\n</a>");
    ASSERT_EQ(reader.Next(), TReplayReader::UPDATE);
    EXPECT_EQ(reader.Update().keys, second.keys);
    // Fields left out of the second line keep the first line's values, as the pointer shows, but
    // hits do not: they read back as all zero.
    EXPECT_EQ(reader.Update().pointerX, first.pointerX);
    EXPECT_TRUE(reader.Update().hits == (std::array<int32_t, 4>{}));
    EXPECT_TRUE(reader.Update().quit);
    ASSERT_EQ(reader.Next(), TReplayReader::CHECK);
    // The embedded file's three lines count: the check is on line 15.
    EXPECT_EQ(reader.Line(), 15);
    EXPECT_EQ(reader.CheckText(), "0123");
    EXPECT_EQ(reader.Next(), TReplayReader::END);
}

class TInputRecorderTest : public NullPlatformFixture {};

TEST_F(TInputRecorderTest, AFullDiskStopsTheRecordingWithOneLogLine) {
    const auto path = std::filesystem::temp_directory_path() / "orbivane_recorder_full.replay";
    TInputRecorder recorder;
    std::string error;
    // Start writes the header, and one update is recorded before writes are made to fail.
    ASSERT_TRUE(recorder.Open(path.string(), error)) << error;
    recorder.Start(TReplayHeader());
    recorder.BeginUpdate();
    recorder.EndUpdate();
    // From here on every write fails; three more updates and Finish must still log the failure
    // only once.
    recorder.failWrites = true;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) {
        recorder.BeginUpdate();
        recorder.EndUpdate();
    }
    recorder.Finish();
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string line = "cannot be written any more";
    const size_t first = printed.find(line);
    ASSERT_NE(first, std::string::npos) << printed;
    // A second search from just after the first find must come up empty: one log line, not one per
    // update.
    EXPECT_EQ(printed.find(line, first + 1), std::string::npos) << printed;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // rfind at position 0 tests that the file begins with the format line, so what was written
    // before the failure is kept.
    EXPECT_EQ(text.str().rfind("orbivane-replay 1\n", 0), 0u);
    std::filesystem::remove(path);
}

TEST_F(TInputRecorderTest, FilesReadAndNotWrittenAreCarriedOnceWhenFirstRead) {
    const auto folder = std::filesystem::temp_directory_path() / "orbivane_recorder_folder";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "savegames");
    // The data folder points at the temporary tree, so TDataFolder::Path gives names inside it;
    // Reset undoes this before the tree is removed.
    TDataFolder::Use(folder.string());
    const std::string read = TDataFolder::Path("savegames/a.xml");
    const std::string saved = TDataFolder::Path("savegames/b.xml");
    std::ofstream(read) << "A";
    std::ofstream(saved) << "B";
    const auto path = folder / "session.replay";
    {
        // The recorder is declared in its own block, so it is destroyed before the file is read
        // back.
        TInputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path.string(), error)) << error;
        recorder.Start(TReplayHeader());
        recorder.BeginUpdate();
        // a.xml is read during update 1, so its block must come with that update.
        TDataFolder::NoteRead(read);
        recorder.EndUpdate();
        recorder.BeginUpdate();
        // In update 2, b.xml is written before it is read, a.xml is read a second time and a log
        // file is read; none of these may add another file block.
        TDataFolder::NoteWritten(saved);
        TDataFolder::NoteRead(saved);
        TDataFolder::NoteRead(read);
        TDataFolder::NoteRead(TDataFolder::Path("log.app.txt"));
        recorder.EndUpdate();
        recorder.Finish();
    }
    TDataFolder::Reset();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string recorded = text.str();
    std::filesystem::remove_all(folder);
    // Written before update 1's line is complete, so it comes first.
    EXPECT_NE(recorded.find("file 1 savegames/a.xml\nA\nu 1 "), std::string::npos) << recorded;
    // The search starts after the first "file ", so any second block fails here.
    EXPECT_EQ(recorded.find("file ", recorded.find("file ") + 1), std::string::npos) << recorded;
}

TEST(TInputRecorderPathTest, OnlyThePlayersOwnFilesAreCarried) {
    // An empty result means the file is not carried: the player's savegames and settings are,
    // while the shared asset list and absolute paths are not.
    EXPECT_EQ(TInputRecorder::CarriedName("savegames/quicksave.xml"), "savegames/quicksave.xml");
    EXPECT_EQ(TInputRecorder::CarriedName("config/settings.xml"), "config/settings.xml");
    EXPECT_EQ(TInputRecorder::CarriedName("config/assets.xml"), "");
    EXPECT_EQ(TInputRecorder::CarriedName("/etc/passwd"), "");
}

} // namespace
