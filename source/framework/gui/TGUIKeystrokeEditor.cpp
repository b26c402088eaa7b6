// The keystroke editor shared by the text fields.

#include "framework/base/TUtf8.h"
#include "framework/gui/TGUIobject.h"
#include "framework/input/TInputSource.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TKeyWrapper.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t KEY_DELETE_ALT = 127;
constexpr int32_t KEY_ALT_LEFT = 164;
constexpr int32_t KEY_ALT_RIGHT = 165;
// Keys of the German layout whose typed characters arrive as negative codes.
constexpr int32_t KEY_UE = 186;
constexpr int32_t KEY_OE = 192;
constexpr int32_t KEY_AE = 222;
constexpr int32_t CODE_SHARP_S = -33;

// The keys read through the key wrapper, in the order they are handled. A
// typed character with one of these codes is taken for the key and ignored.
constexpr std::array<int32_t, 8> SPECIAL_KEYS = {KEY_BACKSPACE, KEY_DELETE, KEY_DELETE_ALT, KEY_HOME,
                                                 KEY_END,       KEY_LEFT,   KEY_RIGHT,      KEY_ESCAPE};
constexpr std::array<char32_t, 6> WORD_DELIMITERS = {32, 190, 188, 186, 219, 221};

bool held(int32_t key) {
    return KeyManager().isDown(key) || KeyManager().isHit(key);
}

bool isDelimiter(char32_t code) {
    return std::find(WORD_DELIMITERS.begin(), WORD_DELIMITERS.end(), code) != WORD_DELIMITERS.end();
}

bool isSpecialKey(int32_t code) {
    return std::find(SPECIAL_KEYS.begin(), SPECIAL_KEYS.end(), code) != SPECIAL_KEYS.end();
}

// A code point that can go into the text: no control character, no
// surrogate, nothing beyond Unicode.
bool insertable(int32_t code) {
    return code >= 32 && code != 127 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// The character a negative code of the German layout stands for (0: none).
char32_t germanLayoutCharacter(int32_t code) {
    const bool shift = held(KEY_LSHIFT) || held(KEY_RSHIFT);
    if (held(KEY_UE)) {
        return shift ? U'Ü' : U'ü';
    }
    if (held(KEY_OE)) {
        return shift ? U'Ö' : U'ö';
    }
    if (held(KEY_AE)) {
        return shift ? U'Ä' : U'ä';
    }
    return code == CODE_SHARP_S ? U'ß' : 0;
}

} // namespace

int32_t TGUIobject::ConvertKeystrokesToText(std::string& text, int32_t& cursor, bool singleLine) {
    std::u32string codes = TUtf8::Decode(text);
    const auto length = [&codes] { return static_cast<int32_t>(codes.size()); };
    if (cursor < 0 || cursor > length()) {
        cursor = length();
    }
    const bool ctrl = held(KEY_LCONTROL) || held(KEY_RCONTROL);
    bool specialKey = false;
    // Each key is asked exactly once per call: asking schedules its repeat.
    for (const int32_t key : SPECIAL_KEYS) {
        if (!KeyWrapper().pressedKey(key)) {
            continue;
        }
        specialKey = true;
        switch (key) {
        case KEY_BACKSPACE:
            if (cursor > 0) {
                codes.erase(static_cast<size_t>(cursor - 1), 1);
                --cursor;
            }
            break;
        case KEY_DELETE:
        case KEY_DELETE_ALT:
            if (cursor < length()) {
                codes.erase(static_cast<size_t>(cursor), 1);
            }
            break;
        case KEY_HOME:
            cursor = 0;
            break;
        case KEY_END:
            cursor = length();
            break;
        case KEY_LEFT:
            if (!ctrl) {
                cursor = std::max(0, cursor - 1);
            } else {
                for (int32_t i = cursor - 1; i >= 0; --i) {
                    if (isDelimiter(codes[static_cast<size_t>(i)])) {
                        cursor = i;
                        break;
                    }
                }
            }
            break;
        case KEY_RIGHT:
            if (!ctrl) {
                cursor = std::min(length(), cursor + 1);
            } else {
                for (int32_t i = cursor + 1; i < length(); ++i) {
                    if (isDelimiter(codes[static_cast<size_t>(i)])) {
                        cursor = i + 1;
                        break;
                    }
                }
            }
            break;
        default: // Escape
            text = TUtf8::Encode(codes);
            return 0;
        }
    }
    if (!specialKey) {
        // Shortcuts with Ctrl type nothing (there is no clipboard); Ctrl with
        // Alt is how some layouts reach their third level, which types.
        const bool shortcut = ctrl && !held(KEY_ALT_LEFT) && !held(KEY_ALT_RIGHT);
        for (int code = InputSource().GetChar(); code != 0; code = InputSource().GetChar()) {
            if (isSpecialKey(code) || shortcut) {
                continue;
            }
            if (code < 0) {
                if (const char32_t german = germanLayoutCharacter(code)) {
                    codes.push_back(german);
                    cursor = std::min(length(), cursor + 1);
                }
                continue;
            }
            const bool lineBreak = code == KEY_ENTER && !singleLine;
            if (!lineBreak && !insertable(code)) {
                continue;
            }
            codes.insert(codes.begin() + cursor, static_cast<char32_t>(code));
            ++cursor;
        }
    }
    text = TUtf8::Encode(codes);
    return 1;
}
