/*
 * Records a session as text by standing between the game and the real input source. Each input
 * query is passed through, and its answer is noted in the current update's record. BeginUpdate
 * starts that record from the previous one and holds the clock at the platform's reading.
 * EndUpdate turns the record into a line built against the previous one, and every CHECK_EVERY
 * updates it adds a checksum line. Lines are held back by one update, so a quit can still be
 * attached and a carried file read by the next update lands ahead of that update's line. Start
 * installs data-folder hooks that copy carried files into the recording; Finish and the destructor
 * remove them.
 */
#include "app/TInputRecorder.h"

#include "app/SessionChecksum.h"
#include "framework/files/TDataFolder.h"
#include "framework/log/TLogger.h"
#include "framework/time/Time.h"
#include "platform/TPlatform.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

ORBIVANE_DEFINE_CLASS(TInputRecorder, NoMembers<TInputRecorder>)

TInputRecorder::~TInputRecorder() {
    if (file) {
        std::fclose(file);
    }
    // Both hooks capture this object, so they are cleared here and never call a destroyed
    // recorder.
    TDataFolder::onRead = nullptr;
    TDataFolder::onWritten = nullptr;
}

bool TInputRecorder::Open(const std::string& path, std::string& error) {
    // "wb" empties any file that already exists at that path.
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "--record: \"" + path + "\" cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    filePath = path;
    return true;
}

void TInputRecorder::Start(const TReplayHeader& header) {
    write(ReplayFormat::HeaderText(header));
    // The first update is built against an empty record that carries the header's clock.
    before = TReplayUpdate();
    before.clock = header.clock;
    lastFlush = std::chrono::steady_clock::now();
    TDataFolder::onRead = [this](const std::string& path) { noteRead(path); };
    TDataFolder::onWritten = [this](const std::string& path) {
        const std::string name = CarriedName(path);
        if (!name.empty()) {
            written.insert(name);
        }
    };
    if (file) {
        // The header reaches the disk at once, even if nothing else is ever flushed.
        std::fflush(file);
    }
}

std::string TInputRecorder::CarriedName(const std::string& path) {
    std::string name = path;
    const std::string& folder = TDataFolder::Folder();
    if (!folder.empty()) {
        // Paths outside the data folder are never carried. For example, with the folder "/d",
        // "/d/savegames/a" gives "savegames/a", while "/e/x" gives "".
        if (name.rfind(folder + "/", 0) != 0) {
            return std::string();
        }
        name = name.substr(folder.size() + 1);
    }
    // Only the settings file, the profiles and the savegames are carried, and only under names
    // ReplayFormat accepts.
    const bool carried = name == "config/settings.xml" || name.rfind("config/profiles/", 0) == 0 ||
                         name.rfind("savegames/", 0) == 0;
    return carried && ReplayFormat::SafeName(name) ? name : std::string();
}

void TInputRecorder::write(const std::string& text) {
    if (!file || failed) {
        return;
    }
    // failWrites makes a write count as failed without touching the file. Once failed is set,
    // every later write is skipped, and the game goes on without the recording.
    if (failWrites || std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        failed = true;
        TLogger::Log("TInputRecorder",
                     "The recording \"" + filePath + "\" cannot be written any more (" +
                         (failWrites ? std::string("no space left") : std::string(std::strerror(errno))) +
                         "); the game goes on without it.",
                     LOG_ERROR);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Flushes at most once per second, so a write does not cost a disk flush every update.
    if (now - lastFlush >= std::chrono::seconds(1)) {
        lastFlush = now;
        if (std::fflush(file) != 0) {
            failed = true;
            TLogger::Log("TInputRecorder",
                         "The recording \"" + filePath + "\" cannot be written any more (" +
                             std::strerror(errno) + "); the game goes on without it.",
                         LOG_ERROR);
        }
    }
}

// The update line goes first, then its check line, so each check follows the update it sums.
void TInputRecorder::writePending() {
    if (!pendingLine.empty()) {
        write(pendingLine);
        pendingLine.clear();
    }
    if (!pendingCheck.empty()) {
        write(pendingCheck);
        pendingCheck.clear();
    }
}

void TInputRecorder::noteRead(const std::string& path) {
    const std::string name = CarriedName(path);
    // Each file is carried once, on its first read, and only if the session has not written it
    // itself.
    if (name.empty() || written.count(name) || carried.count(name)) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A stream that stops at end of file is a complete read; any other failure skips the file
    // without a message.
    if (!in && !in.eof()) {
        return;
    }
    const std::string content = bytes.str();
    if (static_cast<int64_t>(content.size()) > ReplayFormat::FILE_LIMIT) {
        TLogger::Log("TInputRecorder", "\"" + path + "\" is too large to go into the recording.",
                     LOG_WARNING);
        return;
    }
    carried.insert(name);
    // Before the update that reads it: the line of the update before comes first.
    writePending();
    write(ReplayFormat::FileBlock(name, content));
}

void TInputRecorder::BeginUpdate() {
    const int32_t reading = Platform().MilliSecs();
    Time::HoldClock(reading);
    // Copying the previous record keeps the pointer, wheel and background as they were, unless
    // they are queried again during this update.
    current = before;
    current.number = before.number + 1;
    current.clock = reading;
    // The number of frames drawn since the last update started, taken here and reset for the next
    // one.
    current.frames = framesSinceUpdate;
    framesSinceUpdate = 0;
    // Held keys and buttons are what this update answers; the rest starts as before.
    current.keys.reset();
    current.buttons = {};
    current.hits = {};
    current.chars.clear();
    current.quit = false;
}

void TInputRecorder::EndUpdate() {
    writePending();
    pendingLine = ReplayFormat::UpdateLine(current, before);
    before = current;
    lastChecksum = SessionChecksum::Now();
    lastScreen = SessionChecksum::ScreenName();
    if (current.number % CHECK_EVERY == 0) {
        pendingCheck = ReplayFormat::CheckLine(current.number, lastChecksum);
        lastCheck = current.number;
    }
}

bool TInputRecorder::KeyDown(int32_t key) {
    const bool down = TInputSource::KeyDown(key);
    // Only codes 1 to 255 fit the key set. Other keys are still answered but leave no trace in the
    // record.
    if (down && key > 0 && key < 256) {
        current.keys.set(static_cast<size_t>(key));
    }
    return down;
}

bool TInputRecorder::MouseDown(int32_t button) {
    const bool down = TInputSource::MouseDown(button);
    // Buttons are indexed by their number, 1 to 3; any other button is answered but not recorded.
    if (down && button >= 1 && button <= 3) {
        current.buttons[static_cast<size_t>(button)] = true;
    }
    return down;
}

int32_t TInputRecorder::MouseHit(int32_t button) {
    const int32_t hits = TInputSource::MouseHit(button);
    if (hits > 0 && button >= 1 && button <= 3) {
        // Several queries in one update add up. For example, hits of 1 and then 2 on button 1
        // record 3.
        current.hits[static_cast<size_t>(button)] += hits;
    }
    return hits;
}

int32_t TInputRecorder::MouseZ() {
    current.wheel = TInputSource::MouseZ();
    return current.wheel;
}

float TInputRecorder::PointerX() {
    current.pointerX = TInputSource::PointerX();
    return current.pointerX;
}

float TInputRecorder::PointerY() {
    current.pointerY = TInputSource::PointerY();
    return current.pointerY;
}

int32_t TInputRecorder::GetChar() {
    const int32_t code = TInputSource::GetChar();
    if (code != 0) {
        current.chars.push_back(code);
    }
    return code;
}

bool TInputRecorder::Background() {
    current.background = TInputSource::Background();
    return current.background;
}

bool TInputRecorder::TakeQuitRequest() {
    const bool quit = TInputSource::TakeQuitRequest();
    // The quit is attached to the previous update's line, the last one finished, at most once. For
    // example, "… 12\n" becomes "… 12 quit\n". A quit before the first update leaves no mark.
    if (quit && !pendingLine.empty() && pendingLine.find(" quit\n") == std::string::npos) {
        pendingLine.insert(pendingLine.size() - 1, " quit");
    }
    return quit;
}

std::string TInputRecorder::Finish() {
    writePending();
    // A closing check is written unless the last update already has one; 0 updates recorded means
    // there is nothing to check.
    if (before.number > 0 && lastCheck != before.number) {
        write(ReplayFormat::CheckLine(before.number, lastChecksum));
    }
    if (file) {
        if (!failed && std::fflush(file) != 0) {
            TLogger::Log("TInputRecorder", "The recording \"" + filePath + "\" could not be completed.",
                         LOG_ERROR);
        }
        std::fclose(file);
        file = nullptr;
    }
    TDataFolder::onRead = nullptr;
    TDataFolder::onWritten = nullptr;
    // Gives the summary line of the session.
    return "replay updates=" + std::to_string(before.number) + " screen=" + lastScreen +
           " checksum=" + lastChecksum;
}
