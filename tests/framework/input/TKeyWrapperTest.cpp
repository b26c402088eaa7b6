#include "framework/input/TKeyWrapper.h"
#include "framework/input/InputStates.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using TKeyWrapperTest = NullPlatformFixture;

// One key's states update by update (H hit, D down, U up, N normal, B down
// but blocked), 33 ms apart from 1033 ms on; the trace has p for each
// update in which pressedKey fires, "." otherwise.
TEST_F(TKeyWrapperTest, RulesDecideWhenAHeldKeyFires) {
    constexpr int32_t KEY = 65;
    struct Case {
        const char* name;
        std::function<void(TKeyWrapper&)> configure;
        const char* states;
        const char* trace;
    } cases[] = {
        // Delay 100, interval 200: fires at 1033, then after 1133 (1165), 1365 (1396), 1596 (1627).
        {"both rules", [](TKeyWrapper& w) { w.allowKey(KEY, 3, 100, 200); }, "HDDDDDDDDDDDDDDDDDDD",
         "p...p......p......p."},
        {"on hit only", [](TKeyWrapper& w) { w.allowKey(KEY, 1, 100, 50); }, "HDDDDD", "p....."},
        // No delay is set without the hit rule: the first repeat is due at once, then every 50 ms.
        {"while held only", [](TKeyWrapper& w) { w.allowKey(KEY, 2, 9999, 50); }, "HDDDDDD", "p.p.p.p"},
        {"reset key", [](TKeyWrapper& w) { w.resetKey(KEY); }, "HDDDDDDDDD", ".........."},
        {"up, normal and blocked", [](TKeyWrapper&) {}, "BBBUNBD", "......p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKeyWrapper wrapper;
        c.configure(wrapper);
        SetClock(1000);
        std::string trace;
        for (const char* s = c.states; *s; ++s) {
            null->Delay(33);
            const int32_t state = *s == 'H'   ? INPUT_HIT
                                  : *s == 'D' ? INPUT_DOWN
                                  : *s == 'U' ? INPUT_UP
                                  : *s == 'B' ? INPUT_DOWN | INPUT_BLOCKED
                                              : INPUT_NORMAL;
            trace += wrapper.pressedKey(KEY, state) ? "p" : ".";
        }
        EXPECT_EQ(trace, c.trace);
    }
}

} // namespace
