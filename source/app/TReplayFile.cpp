/*
 * Writes and reads the line-based text of a recorded session. The ReplayFormat functions produce a
 * header, one line per update that repeats only the fields changed since the previous update,
 * embedded file blocks and check lines. TReplayReader pulls bytes straight from the input stream's
 * buffer: ReadHeader must come first and resets the current update to the header's clock, and then
 * each call of Next returns one item as UPDATE, CHECK, FILE, END, CUT or REFUSED. The reader keeps
 * the running update state, so fields a line leaves out keep their earlier values. Every error
 * leaves a message naming the line it was found on.
 */
#include "app/TReplayFile.h"

#include "framework/base/TUtf8.h"

#include <charconv>
#include <cmath>
#include <sstream>

ORBIVANE_DEFINE_CLASS(TReplayReader, NoMembers<TReplayReader>)

namespace {

// Upper bounds for the frame count and for a button's press count in one update, checked by
// parseUpdate.
constexpr int32_t FRAMES_MAX = 1000000;
constexpr int32_t HITS_MAX = 1000000;
// Range accepted in a "chars" list: from -1000 up to 0x10FFFF, the largest Unicode code point.
constexpr int32_t CHAR_MIN_CODE = -1000;
constexpr int32_t CHAR_MAX_CODE = 0x10FFFF;

template <class T>
bool parseInteger(std::string_view text, T& value) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12a", " 12" and "+12" fail, because from_chars accepts no
    // sign '+' and no spaces, and a value out of T's range fails with result_out_of_range.
    return error == std::errc() && ptr == end;
}

// Always gives at least one part: "" gives one empty part, "a,,b" gives "a", "" and "b", and a
// trailing separator gives a trailing empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        const size_t at = text.find(separator, begin);
        parts.push_back(
            text.substr(begin, at == std::string_view::npos ? std::string_view::npos : at - begin));
        if (at == std::string_view::npos) {
            return parts;
        }
        begin = at + 1;
    }
}

std::string joined(const std::vector<int32_t>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        // For example, {3, 7} becomes "3,7", and an empty list becomes "".
        text += (i ? "," : "") + std::to_string(values[i]);
    }
    return text;
}

// Key codes in ascending order, so equal sets always give equal text.
std::vector<int32_t> setBits(const std::bitset<256>& keys) {
    std::vector<int32_t> held;
    for (int32_t key = 0; key < 256; ++key) {
        if (keys.test(static_cast<size_t>(key))) {
            held.push_back(key);
        }
    }
    return held;
}

std::vector<int32_t> heldButtons(const std::array<bool, 4>& buttons) {
    std::vector<int32_t> held;
    // Index 0 is never used; buttons are numbered 1 to 3.
    for (int32_t button = 1; button < 4; ++button) {
        if (buttons[static_cast<size_t>(button)]) {
            held.push_back(button);
        }
    }
    return held;
}

// A list "a,b,c" of integers within [low, high]; the empty text is the empty list.
bool parseList(std::string_view text, int32_t low, int32_t high, std::vector<int32_t>& values,
               std::string& bad) {
    values.clear();
    if (text.empty()) {
        return true;
    }
    // Empty text is handled above, so an empty part here comes from a doubled or trailing comma
    // ("1,,2" or "1,") and is refused.
    for (const std::string_view part : split(text, ',')) {
        int32_t value = 0;
        if (!parseInteger(part, value) || value < low || value > high) {
            bad = std::string(part);
            return false;
        }
        values.push_back(value);
    }
    return true;
}

} // namespace

namespace ReplayFormat {

std::string FloatText(float value) {
    char buffer[64];
    // The hexadecimal form holds the float's exact bits, so ParseFloat returns the same value;
    // 1.5f is written "1.8p+0". The fallback "0p+0" reads back as zero.
    const auto [ptr, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::hex);
    return error == std::errc() ? std::string(buffer, ptr) : std::string("0p+0");
}

bool ParseFloat(const std::string& text, float& value) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    // The hexadecimal form takes no "0x" prefix. from_chars also accepts "inf" and "nan", which is
    // why parseUpdate checks the pointer with isfinite.
    const auto [ptr, error] = std::from_chars(text.data(), end, value, std::chars_format::hex);
    return error == std::errc() && ptr == end;
}

// Refuses absolute names, backslashes, NUL bytes and any empty, "." or ".." component:
// "maps/a.txt" passes, while "maps//a.txt", "maps/" and "../a.txt" do not.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    for (const std::string_view part : split(name, '/')) {
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    return true;
}

std::string HeaderText(const TReplayHeader& header) {
    // The order of these lines is the order ReadHeader demands: magic and format, version, any
    // switches, seed, random, clock.
    std::string text = std::string(MAGIC) + " " + std::to_string(VERSION) + "\n";
    text += "version " + header.version + "\n";
    for (const std::string& each : header.switches) {
        text += "switch " + each + "\n";
    }
    text += "seed " + std::to_string(header.seed) + "\n";
    text += "random " + std::to_string(header.random) + "\n";
    text += "clock " + std::to_string(header.clock) + "\n";
    return text;
}

std::string UpdateLine(const TReplayUpdate& now, const TReplayUpdate& before) {
    std::string line = "u " + std::to_string(now.number) + " " + std::to_string(now.clock) + " " +
                       std::to_string(now.frames);
    // Keys, buttons, wheel, pointer and background are written only when they changed, because the
    // reader carries them over from the previous update. Releasing every key writes "keys=", which
    // parseList reads as the empty set.
    if (now.keys != before.keys) {
        line += " keys=" + joined(setBits(now.keys));
    }
    if (now.buttons != before.buttons) {
        line += " buttons=" + joined(heldButtons(now.buttons));
    }
    std::string hits;
    // Hits, chars and quit are written whenever they are present, because parseUpdate clears them
    // for every update. For example, two presses of button 1 and one of button 3 give
    // "hits=1:2,3:1".
    for (int32_t button = 1; button < 4; ++button) {
        if (const int32_t count = now.hits[static_cast<size_t>(button)]; count > 0) {
            hits += (hits.empty() ? "" : ",") + std::to_string(button) + ":" + std::to_string(count);
        }
    }
    if (!hits.empty()) {
        line += " hits=" + hits;
    }
    if (now.wheel != before.wheel) {
        line += " wheel=" + std::to_string(now.wheel);
    }
    // Compared by their bits: the text must give back exactly these floats.
    if (FloatText(now.pointerX) != FloatText(before.pointerX) ||
        FloatText(now.pointerY) != FloatText(before.pointerY)) {
        line += " pointer=" + FloatText(now.pointerX) + "," + FloatText(now.pointerY);
    }
    if (!now.chars.empty()) {
        line += " chars=" + joined(now.chars);
    }
    if (now.background != before.background) {
        line += std::string(" background=") + (now.background ? "1" : "0");
    }
    if (now.quit) {
        line += " quit";
    }
    return line + "\n";
}

std::string FileBlock(const std::string& name, const std::string& bytes) {
    // The size comes before the name, so the name may contain spaces; the reader takes exactly
    // that many raw bytes and then expects the closing line break.
    return "file " + std::to_string(bytes.size()) + " " + name + "\n" + bytes + "\n";
}

std::string CheckLine(int64_t update, const std::string& checksum) {
    return "check " + std::to_string(update) + " " + checksum + "\n";
}

} // namespace ReplayFormat

// Returns true with whole set only when a line break ended the line; a last line without one still
// returns true, with whole false. A line longer than LINE_LIMIT sets a message and returns false,
// and a clean end of input returns false with no message.
bool TReplayReader::readLine(std::string& line, bool& whole) {
    line.clear();
    whole = false;
    if (!input) {
        return false;
    }
    std::streambuf* buffer = input->rdbuf();
    while (true) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // The line break is not stored in the line, and the counter advances only when the
            // line is complete.
            return !line.empty();
        }
        if (c == '\n') {
            whole = true;
            nextLine += 1;
            return true;
        }
        if (line.size() >= ReplayFormat::LINE_LIMIT) {
            message = "line " + std::to_string(nextLine) + ": longer than " +
                      std::to_string(ReplayFormat::LINE_LIMIT) + " bytes";
            line.clear();
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
}

TReplayReader::Kind TReplayReader::refuse(const std::string& why) {
    // itemLine is the line on which the current item started, which differs from nextLine after a
    // multi-line file block.
    message = "line " + std::to_string(itemLine) + ": " + why;
    return REFUSED;
}

TReplayReader::Kind TReplayReader::cut() {
    message = "line " + std::to_string(itemLine) + " is cut off: replayed to update " +
              std::to_string(update.number);
    return CUT;
}

bool TReplayReader::ReadHeader(TReplayHeader& header) {
    header = TReplayHeader();
    std::string line;
    bool whole = false;
    const auto next = [&](const std::string& key, std::string& value) {
        itemLine = nextLine;
        if (!readLine(line, whole)) {
            if (message.empty()) {
                // The empty-file message needs the line counter to start at 1 for a fresh reader.
                message = itemLine == 1
                              ? "the file is empty"
                              : "line " + std::to_string(itemLine) + ": the file ends before \"" + key + "\"";
            }
            return false;
        }
        if (line.find('\0') != std::string::npos || !TUtf8::IsValid(line)) {
            message = "line " + std::to_string(itemLine) + ": not UTF-8 text";
            return false;
        }
        if (!whole) {
            message = "line " + std::to_string(itemLine) + ": the file ends inside the header";
            return false;
        }
        if (line.rfind(key + " ", 0) != 0) {
            message = "line " + std::to_string(itemLine) + ": \"" + key + "\" expected";
            return false;
        }
        value = line.substr(key.size() + 1);
        return true;
    };
    std::string value;
    message.clear();
    if (!next(ReplayFormat::MAGIC, value)) {
        // A wrong first word is reported as the file not being a recorded session, rather than as
        // a missing key.
        if (message.find("expected") != std::string::npos) {
            message = "line 1: not a recorded session (\"" + std::string(ReplayFormat::MAGIC) + " " +
                      std::to_string(ReplayFormat::VERSION) + "\" expected)";
        }
        return false;
    }
    if (!parseInteger(value, header.format)) {
        message = "line 1: not a recorded session (format \"" + value + "\")";
        return false;
    }
    if (header.format != ReplayFormat::VERSION) {
        message = "line 1: format " + value + " is not one this game reads (" +
                  std::to_string(ReplayFormat::VERSION) + ")";
        return false;
    }
    if (!next("version", header.version)) {
        return false;
    }
    // Switches until the seed.
    while (true) {
        itemLine = nextLine;
        // Any number of switch lines may come before the seed; any other line must be a seed of 0
        // or more.
        if (!readLine(line, whole) || !whole) {
            // A message already set by readLine, such as an overlong line, is kept instead of the
            // generic one.
            message = message.empty()
                          ? "line " + std::to_string(itemLine) + ": the file ends inside the header"
                          : message;
            return false;
        }
        if (line.find('\0') != std::string::npos || !TUtf8::IsValid(line)) {
            message = "line " + std::to_string(itemLine) + ": not UTF-8 text";
            return false;
        }
        if (line.rfind("switch ", 0) == 0) {
            header.switches.push_back(line.substr(7));
            continue;
        }
        if (line.rfind("seed ", 0) != 0 || !parseInteger(line.substr(5), header.seed) || header.seed < 0) {
            message = "line " + std::to_string(itemLine) + ": \"seed\" with a number from 0 expected";
            return false;
        }
        break;
    }
    if (!next("random", value) || !parseInteger(value, header.random)) {
        message =
            message.empty() ? "line " + std::to_string(itemLine) + ": \"random\" needs a number" : message;
        return false;
    }
    if (!next("clock", value) || !parseInteger(value, header.clock)) {
        message =
            message.empty() ? "line " + std::to_string(itemLine) + ": \"clock\" needs a number" : message;
        return false;
    }
    // The running update starts from a default update at the header's clock, so the first "u" line
    // needs the number one above the default and a clock step measured from the header.
    update = TReplayUpdate();
    update.clock = header.clock;
    return true;
}

TReplayReader::Kind TReplayReader::Next() {
    std::string line;
    bool whole = false;
    itemLine = nextLine;
    if (!readLine(line, whole)) {
        // END only for a clean end after a complete line. A readLine message has its "line N: "
        // prefix stripped, and refuse adds the same line number back.
        return message.empty() ? END : refuse(message.substr(message.find(": ") + 2));
    }
    if (line.find('\0') != std::string::npos || !TUtf8::IsValid(line)) {
        return refuse("not UTF-8 text");
    }
    if (!whole) {
        return cut();
    }
    if (line.rfind("u ", 0) == 0) {
        return parseUpdate(line) ? UPDATE : REFUSED;
    }
    if (line.rfind("check ", 0) == 0) {
        const auto parts = split(std::string_view(line).substr(6), ' ');
        if (parts.size() != 2 || !parseInteger(parts[0], checkUpdate) || parts[1].empty()) {
            return refuse("\"check <update> <checksum>\" expected");
        }
        // A check must name the update read just before it.
        if (checkUpdate != update.number) {
            return refuse("a check for update " + std::to_string(checkUpdate) + " after update " +
                          std::to_string(update.number));
        }
        checkText = std::string(parts[1]);
        return CHECK;
    }
    if (line.rfind("file ", 0) == 0) {
        const std::string rest = line.substr(5);
        const size_t space = rest.find(' ');
        int64_t size = -1;
        if (space == std::string::npos || !parseInteger(std::string_view(rest).substr(0, space), size) ||
            size < 0) {
            return refuse("\"file <bytes> <name>\" expected");
        }
        if (size > ReplayFormat::FILE_LIMIT) {
            return refuse("an embedded file of " + std::to_string(size) + " bytes (at most " +
                          std::to_string(ReplayFormat::FILE_LIMIT) + ")");
        }
        fileName = rest.substr(space + 1);
        if (!ReplayFormat::SafeName(fileName)) {
            return refuse("\"" + fileName + "\" is not a name inside the player's folder");
        }
        fileBytes.assign(static_cast<size_t>(size), '\0');
        const std::streamsize got =
            input->rdbuf()->sgetn(fileBytes.data(), static_cast<std::streamsize>(size));
        const int after = input->rdbuf()->sbumpc();
        if (got != size || after == std::char_traits<char>::eof()) {
            return cut();
        }
        if (after != '\n') {
            return refuse("the embedded file \"" + fileName + "\" is not followed by a line break");
        }
        for (const char c : fileBytes) {
            nextLine += c == '\n' ? 1 : 0;
        }
        nextLine += 1;
        return FILE;
    }
    // Only the first 40 bytes of an unknown line go into the message.
    return refuse("unknown line \"" + line.substr(0, 40) + "\"");
}

bool TReplayReader::parseUpdate(const std::string& line) {
    // A doubled space gives an empty field, which later fails as an unknown field.
    const auto fields = split(std::string_view(line).substr(2), ' ');
    // Starts from the previous update so that omitted keys, buttons, wheel, pointer and background
    // carry over. Hits, chars and quit hold for one update only and start empty.
    TReplayUpdate next = update;
    next.hits = {};
    next.chars.clear();
    next.quit = false;
    if (fields.size() < 3 || !parseInteger(fields[0], next.number) || !parseInteger(fields[1], next.clock) ||
        !parseInteger(fields[2], next.frames)) {
        refuse("\"u <update> <clock> <frames>\" expected");
        return false;
    }
    // Updates must be numbered one after another, with no gaps and no repeats.
    if (next.number != update.number + 1) {
        refuse("update " + std::to_string(next.number) + " follows update " + std::to_string(update.number));
        return false;
    }
    // The counter wraps: the difference decides.
    const auto step =
        static_cast<int32_t>(static_cast<uint32_t>(next.clock) - static_cast<uint32_t>(update.clock));
    if (step < 0) {
        refuse("the clock goes back (" + std::to_string(next.clock) + " after " +
               std::to_string(update.clock) + ")");
        return false;
    }
    if (next.frames < 0 || next.frames > FRAMES_MAX) {
        refuse(std::to_string(next.frames) + " frames");
        return false;
    }
    std::string bad;
    std::vector<int32_t> values;
    for (size_t i = 3; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        const size_t equals = field.find('=');
        const std::string name(field.substr(0, equals));
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : field.substr(equals + 1);
        // A bare "quit" sets the flag; "quit=..." falls through to the unknown-field refusal.
        if (name == "quit" && equals == std::string_view::npos) {
            next.quit = true;
        } else if (name == "keys") {
            // The list replaces the whole key set, so "keys=" releases every key; key 0 is not
            // accepted.
            if (!parseList(value, 1, 255, values, bad)) {
                refuse("key " + bad + " is not a key code (1 to 255)");
                return false;
            }
            next.keys.reset();
            for (const int32_t key : values) {
                next.keys.set(static_cast<size_t>(key));
            }
        } else if (name == "buttons") {
            if (!parseList(value, 1, 3, values, bad)) {
                refuse("button " + bad + " is not a mouse button (1 to 3)");
                return false;
            }
            next.buttons = {};
            for (const int32_t button : values) {
                next.buttons[static_cast<size_t>(button)] = true;
            }
        } else if (name == "hits") {
            // "hits=" splits into one empty pair and is refused. If a button appears twice, its
            // later count replaces the earlier one.
            for (const std::string_view pair : split(value, ',')) {
                const auto parts = split(pair, ':');
                int32_t button = 0;
                int32_t count = 0;
                if (parts.size() != 2 || !parseInteger(parts[0], button) || button < 1 || button > 3) {
                    refuse("button " + std::string(parts[0]) + " is not a mouse button (1 to 3)");
                    return false;
                }
                if (!parseInteger(parts[1], count) || count < 1 || count > HITS_MAX) {
                    refuse("\"" + std::string(pair) + "\" is not a count of presses");
                    return false;
                }
                next.hits[static_cast<size_t>(button)] = count;
            }
        } else if (name == "wheel") {
            // An empty value fails to parse, so "wheel=" is refused.
            if (!parseInteger(value, next.wheel)) {
                refuse("wheel \"" + std::string(value) + "\" is not a number");
                return false;
            }
        } else if (name == "pointer") {
            const auto parts = split(value, ',');
            float x = 0.0f;
            float y = 0.0f;
            if (parts.size() != 2 || !ReplayFormat::ParseFloat(std::string(parts[0]), x) ||
                !ReplayFormat::ParseFloat(std::string(parts[1]), y) || !std::isfinite(x) ||
                !std::isfinite(y)) {
                refuse("pointer \"" + std::string(value) + "\" is not two numbers");
                return false;
            }
            // Zero is inside the area and the width and height themselves are outside it: a point
            // must lie within [0, AREA_W) by [0, AREA_H).
            if (x < 0.0f || x >= ReplayFormat::AREA_W || y < 0.0f || y >= ReplayFormat::AREA_H) {
                refuse("pointer " + std::to_string(x) + "," + std::to_string(y) +
                       " outside the 320 x 200 area");
                return false;
            }
            next.pointerX = x;
            next.pointerY = y;
        } else if (name == "chars") {
            if (!parseList(value, CHAR_MIN_CODE, CHAR_MAX_CODE, values, bad)) {
                refuse("character " + bad + " is not a code point");
                return false;
            }
            next.chars = values;
        } else if (name == "background" && (value == "0" || value == "1")) {
            next.background = value == "1";
        } else {
            refuse("unknown field \"" + std::string(field.substr(0, 40)) + "\"");
            return false;
        }
    }
    // The running state changes only when the whole line parsed, so a refused line leaves the
    // previous update unchanged.
    update = std::move(next);
    return true;
}
