#include "framework/input/InputStates.h"
#include "platform/TPlatform.h"
#include "support/InputFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Scripted sessions played update by update. Update k happens at
// 1000 + 33 k ms; each update leaves one token in the trace:
//   mouse button: H hit, D down, U up, N normal (what the queries answer;
//     h when the state is hit but isHit says no), then c clicked,
//     l long-clicked, s single, d double, m more than two clicks, and
//     w<n> the wheel movement of the update;
//   key: H, D, U, N as above, "-" when no query is true, b<state> while
//     blocked, then p when the key wrapper fires.
// Runs of one token are written "token*count".
class InputStatesTest : public InputFixture {
protected:
    std::string MouseToken(int32_t button) {
        const TMouseManager& mouse = MouseManager();
        std::string token = mouse.isHit(button)                    ? "H"
                            : mouse.isDown(button)                 ? "D"
                            : mouse.isUp(button)                   ? "U"
                            : mouse.isNormal(button)               ? "N"
                            : mouse.GetStatus(button) == INPUT_HIT ? "h"
                                                                   : "?";
        token += mouse.isClicked(button) ? "c" : "";
        token += mouse.isLongClicked(button) ? "l" : "";
        token += mouse.isSingleClicked(button) ? "s" : "";
        token += mouse.isDoubleClicked(button, true) ? "d" : "";
        token += mouse.isDoubleClicked(button, false) ? "m" : "";
        if (mouse.GetScrollwheelMovement() != 0) {
            token += "w" + std::to_string(mouse.GetScrollwheelMovement());
        }
        return token;
    }
    std::string KeyToken(int32_t key) {
        const TKeyManager& keys = KeyManager();
        std::string token = keys.isHit(key)      ? "H"
                            : keys.isDown(key)   ? "D"
                            : keys.isUp(key)     ? "U"
                            : keys.isNormal(key) ? "N"
                                                 : "-";
        if (keys.isBlocked(key)) {
            const int32_t held = keys.getStatus(key) & ~INPUT_BLOCKED;
            token += std::string("b") + (held == INPUT_HIT    ? "H"
                                         : held == INPUT_DOWN ? "D"
                                         : held == INPUT_UP   ? "U"
                                                              : "N");
        }
        token += KeyWrapper().pressedKey(key) ? "p" : "";
        return token;
    }
};

std::string compress(const std::vector<std::string>& tokens) {
    std::string trace;
    for (size_t i = 0; i < tokens.size();) {
        size_t run = 1;
        while (i + run < tokens.size() && tokens[i + run] == tokens[i]) {
            ++run;
        }
        trace += (trace.empty() ? "" : " ") + tokens[i] + (run > 1 ? "*" + std::to_string(run) : "");
        i += run;
    }
    return trace;
}

TEST_F(InputStatesTest, ScriptedSessions) {
    struct Case {
        const char* name;
        bool key;     // a key (code) or a mouse button
        int32_t code; // the button or key traced
        std::function<void(TNullPlatform&)> script;
        int updates;
        // Run after update n (0: before the first), before its token is taken.
        std::map<int, std::function<void()>> actions;
        const char* trace;
    };
    const int32_t A = KEY_A;
    const Case cases[] = {
        // Press at 1010, release at 1015: seen as hit, then up, then the
        // click; the sequence closes more than 250 ms after the press (1297).
        {"tap between two updates",
         false,
         1,
         [](TNullPlatform& p) { p.ScriptClick(1010, 1, 5); },
         10,
         {},
         "H U Nc N*5 Ns N"},
        // Released at 1510; pressed (1033) more than 400 ms before the click update.
        {"held 500 ms",
         false,
         1,
         [](TNullPlatform& p) { p.ScriptClick(1010, 1, 500); },
         18,
         {},
         "H D*14 U Ncls N"},
        {"held 300 ms",
         false,
         1,
         [](TNullPlatform& p) { p.ScriptClick(1010, 1, 300); },
         12,
         {},
         "H D*8 U Ncs N"},
        // Second press seen at 1165: the pair is counted at 1429, the first update after 1415.
        {"two presses 150 ms apart",
         false,
         1,
         [](TNullPlatform& p) {
             p.ScriptClick(1010, 1, 5);
             p.ScriptClick(1160, 1, 5);
         },
         14,
         {},
         "H U Nc N H U Nc N*5 Nd N"},
        {"three presses 100 ms apart",
         false,
         1,
         [](TNullPlatform& p) {
             p.ScriptClick(1010, 1, 5);
             p.ScriptClick(1110, 1, 5);
             p.ScriptClick(1210, 1, 5);
         },
         16,
         {},
         "H U Nc H U Nc H U Nc N*5 Nm N"},
        {"ResetKey while held",
         false,
         1,
         [](TNullPlatform& p) {
             p.ScriptButton(1010, 1, true);
             p.ScriptButton(1200, 1, false);
             p.ScriptClick(1300, 1, 5);
         },
         12,
         {{2, [] { MouseManager().ResetKey(1); }}},
         "H N*8 H U Nc"},
        {"disabled button",
         false,
         1,
         [](TNullPlatform& p) { p.ScriptClick(1010, 1, 5); },
         10,
         {{0, [] { MouseManager().Disable(1); }}},
         "h U N*8"},
        {"middle button",
         false,
         3,
         [](TNullPlatform& p) { p.ScriptClick(1010, 3, 100); },
         5,
         {},
         "H D*2 U Nc"},
        {"one wheel notch", false, 1, [](TNullPlatform& p) { p.ScriptWheel(1010, 1); }, 3, {}, "Nw-1 N*2"},
        {"wheel turned both ways",
         false,
         1,
         [](TNullPlatform& p) {
             p.ScriptWheel(1010, 2);
             p.ScriptWheel(1040, -5);
         },
         3,
         {},
         "Nw-2 Nw5 N"},
        {"wheel there and back within an update",
         false,
         1,
         [](TNullPlatform& p) {
             p.ScriptWheel(1010, 3);
             p.ScriptWheel(1020, -3);
         },
         2,
         {},
         "N*2"},
        // The platform's position ends at -1; the difference does not fit an Int.
        {"wheel at the ends of its range",
         false,
         1,
         [](TNullPlatform& p) {
             p.ScriptWheel(1010, INT_MAX);
             p.ScriptWheel(1040, INT_MIN);
         },
         2,
         {},
         "Nw-2147483647 Nw2147483647"},
        {"key tapped between two updates",
         true,
         A,
         [](TNullPlatform& p) { p.ScriptKeyPress(1010, KEY_A, 5); },
         3,
         {},
         "N*3"},
        {"key held 150 ms",
         true,
         A,
         [](TNullPlatform& p) { p.ScriptKeyPress(1010, KEY_A, 150); },
         6,
         {},
         "Hp D*3 U N"},
        // Repeats in the first update after 1633, then after each firing + 100.
        {"key held 1 s repeats",
         true,
         A,
         [](TNullPlatform& p) { p.ScriptKeyPress(1010, KEY_A, 1000); },
         32,
         {},
         "Hp D*18 Dp D*3 Dp D*3 Dp D*2 U N"},
        {"resetKey while held",
         true,
         A,
         [](TNullPlatform& p) { p.ScriptKeyPress(1010, KEY_A, 290); },
         11,
         {{2, [] { KeyManager().resetKey(KEY_A); }}},
         "Hp U N Hp D*5 U N"},
        // Blocked from 1066 to 1266.
        {"blocked 200 ms while held",
         true,
         A,
         [](TNullPlatform& p) { p.ScriptKeyPress(1010, KEY_A, 390); },
         14,
         {{2, [] { KeyManager().blockKey(KEY_A, 200); }}},
         "Hp -bD*7 D*4 U N"},
        {"hit dropped when the block ends",
         true,
         A,
         [](TNullPlatform& p) { p.ScriptKeyPress(1010, KEY_A, 40); },
         5,
         {{1, [] { KeyManager().blockKey(KEY_A, 100); }}},
         "-bH*4 N"},
        {"still held when the block ends",
         true,
         A,
         [](TNullPlatform& p) { p.ScriptKeyPress(1010, KEY_A, 290); },
         6,
         {{1, [] { KeyManager().blockKey(KEY_A, 100); }}},
         "-bH*4 Hp D"},
        {"focus lost while a key is held",
         true,
         A,
         [](TNullPlatform& p) {
             p.ScriptKey(1010, KEY_A, true);
             p.ScriptFocus(1080, false);
         },
         4,
         {},
         "Hp D U N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.script(*null);
        std::vector<std::string> tokens;
        for (int update = 0; update <= c.updates; ++update) {
            if (update > 0) {
                Step();
            }
            if (auto action = c.actions.find(update); action != c.actions.end()) {
                action->second();
            }
            if (update > 0) {
                tokens.push_back(c.key ? KeyToken(c.code) : MouseToken(c.code));
            }
        }
        EXPECT_EQ(compress(tokens), c.trace);
    }
}

} // namespace
