/*
 * Plays a recorded session back as the game's input source. Open reads the header, and
 * PrepareFiles writes the embedded files that come before the first update, keeping the first
 * other item in pending. Play then runs the application item by item from there. File items are
 * written when reached, each update line first draws its recorded frames and then becomes
 * `current`, which every input query answers from, and each check line is compared with the
 * checksum EndUpdate stored. With updateChecks, rewriteChecks reads the file a second time and
 * writes it back with the computed checksums.
 */
#include "app/TReplayPlayer.h"

#include "app/SessionChecksum.h"
#include "app/TApp.h"
#include "app/TMain.h"
#include "framework/event/TEventManager.h"
#include "framework/files/TDataFolder.h"
#include "framework/files/TSafeFile.h"
#include "framework/time/Time.h"
#include "game/rules/TMatchPrinter.h"
#include "platform/TPlatform.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

ORBIVANE_DEFINE_CLASS(TReplayPlayer, NoMembers<TReplayPlayer>)

bool TReplayPlayer::Open(const std::string& file, std::string& error) {
    // Kept before opening so every later message and the rewrite of the check lines use the same
    // name.
    path = file;
    auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
    if (!*in) {
        error = "--replay: \"" + file + "\" cannot be read";
        return false;
    }
    stream = std::move(in);
    // The reader keeps a pointer to the stream, which the member unique_ptr owns, so the stream
    // lives as long as this player.
    reader = TReplayReader(*stream);
    if (!reader.ReadHeader(header)) {
        error = "--replay: \"" + file + "\": " + reader.Message();
        return false;
    }
    return true;
}

bool TReplayPlayer::writeFile(std::string& error) {
    const std::string target = TDataFolder::Path(reader.FileName());
    std::error_code code;
    // The error_code form does not throw; a folder that cannot be made shows up as the write below
    // failing.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), code);
    if (!TSafeFile::WriteAtomically(target, reader.FileBytes())) {
        error = "line " + std::to_string(reader.Line()) + ": \"" + target + "\" cannot be written";
        return false;
    }
    return true;
}

bool TReplayPlayer::PrepareFiles(std::string& error) {
    while (true) {
        // FILE items are written here one after another; the first other item, END and CUT
        // included, is left in pending for Play to start from.
        pending = reader.Next();
        if (pending != TReplayReader::FILE) {
            if (pending == TReplayReader::REFUSED) {
                error = "--replay: \"" + path + "\": " + reader.Message();
                return false;
            }
            return true;
        }
        if (!writeFile(error)) {
            error = "--replay: \"" + path + "\": " + error;
            return false;
        }
    }
}

void TReplayPlayer::BeginUpdate() {
    Time::HoldClock(current.clock);
    hitsTaken = {};
    charsTaken = 0;
}

void TReplayPlayer::EndUpdate() {
    checksum = SessionChecksum::Now();
}

bool TReplayPlayer::KeyDown(int32_t key) {
    // Key 0 and anything outside 1 to 255 are answered as not held before the bitset is touched.
    return key > 0 && key < 256 && current.keys.test(static_cast<size_t>(key));
}

bool TReplayPlayer::MouseDown(int32_t button) {
    return button >= 1 && button <= 3 && current.buttons[static_cast<size_t>(button)];
}

int32_t TReplayPlayer::MouseHit(int32_t button) {
    // A button's recorded presses go only to the first call in an update: with hits=1:2,
    // MouseHit(1) gives 2 and any later call 0, until BeginUpdate clears hitsTaken.
    if (button < 1 || button > 3 || hitsTaken[static_cast<size_t>(button)]) {
        return 0;
    }
    hitsTaken[static_cast<size_t>(button)] = true;
    return current.hits[static_cast<size_t>(button)];
}

int32_t TReplayPlayer::MouseZ() {
    return current.wheel;
}

float TReplayPlayer::PointerX() {
    return current.pointerX;
}

float TReplayPlayer::PointerY() {
    return current.pointerY;
}

int32_t TReplayPlayer::GetChar() {
    return charsTaken < current.chars.size() ? current.chars[charsTaken++] : 0;
}

bool TReplayPlayer::Background() {
    return current.background;
}

int TReplayPlayer::Play(TApp& app, bool paced, bool updateChecks) {
    TPlatform& platform = Platform();
    app.Prepare();
    EventManager().Init();
    app.Start();
    int status = MATCHED;
    // Taken after Start, so a check line before the first update compares with the state the
    // application starts in.
    checksum = SessionChecksum::Now();
    std::map<int64_t, std::string> computedChecks;
    bool first = true;
    int32_t firstClock = 0;
    int64_t paceStart = 0;
    TReplayReader::Kind kind = pending;
    bool running = true;
    while (running) {
        switch (kind) {
        case TReplayReader::FILE: {
            std::string error;
            if (!writeFile(error)) {
                std::fprintf(stderr, "orbivane: --replay: \"%s\": %s\n", path.c_str(), error.c_str());
                status = REFUSED;
                running = false;
            }
            break;
        }
        case TReplayReader::CHECK:
            // Kept even when it matches, so rewriteChecks can put this build's value in every
            // check line that was reached; while rewriting, a difference does not stop the replay.
            computedChecks[reader.CheckUpdate()] = checksum;
            if (!updateChecks && reader.CheckText() != checksum) {
                std::printf("replay mismatch at update %lld: recorded %s, replayed %s\n",
                            static_cast<long long>(reader.CheckUpdate()), reader.CheckText().c_str(),
                            checksum.c_str());
                TMatchPrinter printer;
                printer.WriteLine(SessionChecksum::Describe());
                if (const auto match = TMain::ShownMatch()) {
                    printer.Trace(*match);
                }
                printer.Flush();
                status = MISMATCH;
                running = false;
            }
            break;
        case TReplayReader::UPDATE: {
            const TReplayUpdate& next = reader.Update();
            // Frames are drawn before the update is applied, because drawing changes what the
            // update reads; window events are polled only when paced.
            for (int32_t frame = 0; frame < next.frames; ++frame) {
                if (paced) {
                    platform.PollEvents();
                }
                app.__Render();
                EventManager().update(0);
            }
            if (paced) {
                if (first) {
                    firstClock = next.clock;
                    paceStart = Time::RawMilliSecsLong();
                }
                // Unsigned 32-bit difference, so a clock that wrapped still gives the elapsed
                // time: from 2147483000 to -2147483000 it is 1296 milliseconds.
                const int64_t due = static_cast<int64_t>(static_cast<uint32_t>(next.clock) -
                                                         static_cast<uint32_t>(firstClock));
                while (Time::RawMilliSecsLong() - paceStart < due) {
                    platform.PollEvents();
                    platform.Delay(1);
                }
                platform.PollEvents();
                // Asks the platform, not this source, whose TakeQuitRequest is always false; break
                // leaves only the switch, and running false ends the loop before this update is
                // applied.
                if (platform.TakeQuitRequest()) {
                    running = false;
                    break;
                }
            }
            first = false;
            // Set before __Update so that the input queries during the update answer what this
            // line recorded.
            current = next;
            app.__Update();
            EventManager().update(0);
            break;
        }
        case TReplayReader::CUT:
            // A cut-off last line ends the replay without changing the status, so atEnd still runs
            // when every check so far matched.
            std::fprintf(stderr, "orbivane: --replay: \"%s\": %s\n", path.c_str(), reader.Message().c_str());
            running = false;
            break;
        case TReplayReader::REFUSED:
            std::fprintf(stderr, "orbivane: --replay: \"%s\": %s\n", path.c_str(), reader.Message().c_str());
            status = REFUSED;
            running = false;
            break;
        case TReplayReader::END:
            running = false;
            break;
        }
        if (running) {
            kind = reader.Next();
        }
    }
    if (status == MATCHED && atEnd) {
        status = atEnd();
    }
    app.ShutDown();
    if (updateChecks && status == MATCHED) {
        std::string error;
        if (!rewriteChecks(computedChecks, error)) {
            std::fprintf(stderr, "orbivane: --update-checks: %s\n", error.c_str());
            status = REFUSED;
        }
    }
    // Printed for every outcome; current.number is the last update applied.
    std::printf("replay updates=%lld screen=%s checksum=%s\n", static_cast<long long>(current.number),
                SessionChecksum::ScreenName().c_str(), checksum.c_str());
    std::fflush(stdout);
    return status;
}

bool TReplayPlayer::rewriteChecks(const std::map<int64_t, std::string>& checks, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    TReplayReader copy(in);
    TReplayHeader again;
    if (!copy.ReadHeader(again)) {
        error = copy.Message();
        return false;
    }
    out << ReplayFormat::HeaderText(again);
    // Update lines are written as differences, so each is diffed against the update before it, the
    // first against an empty update holding the header's clock.
    TReplayUpdate before;
    before.clock = again.clock;
    while (true) {
        const TReplayReader::Kind kind = copy.Next();
        if (kind == TReplayReader::UPDATE) {
            out << ReplayFormat::UpdateLine(copy.Update(), before);
            before = copy.Update();
        } else if (kind == TReplayReader::FILE) {
            out << ReplayFormat::FileBlock(copy.FileName(), copy.FileBytes());
        } else if (kind == TReplayReader::CHECK) {
            const auto found = checks.find(copy.CheckUpdate());
            out << ReplayFormat::CheckLine(copy.CheckUpdate(),
                                           found != checks.end() ? found->second : copy.CheckText());
        } else {
            // END, CUT and REFUSED all stop the copy, so only the items read before them are
            // written back.
            break;
        }
    }
    if (!TSafeFile::WriteAtomically(path, out.str())) {
        error = "\"" + path + "\" could not be rewritten";
        return false;
    }
    return true;
}
