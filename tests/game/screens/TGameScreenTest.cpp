#include "game/screens/TGameScreen.h"

#include "support/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MenuKeysTest = MenuFixture;

// F8 loads the quick save on every menu (here there is none: the load
// says so); Escape goes back to the main menu from the skirmish and
// campaign menus and ends the game on the main menu.
TEST_F(MenuKeysTest, F8AndEscapeOnEveryMenu) {
    struct Case {
        std::string screen;
        int key;
        std::string shown; // after the change settles
        std::vector<std::string> journal;
        bool loads;
    } cases[] = {
        {"mainmenu", 119, "mainmenu", {}, true},
        {"skirmishmenu", 119, "skirmishmenu", {}, true},
        {"campaignmenu", 119, "campaignmenu", {}, true},
        {"mainmenu", 27, "mainmenu", {"escape ends the game"}, false},
        {"skirmishmenu", 27, "mainmenu", {}, false},
        {"campaignmenu", 27, "mainmenu", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + " " + std::to_string(c.key));
        Show(c.screen);
        journal.clear();
        const std::string log = Logged([&] {
            Key(c.key);
            Settle();
        });
        EXPECT_EQ(CurrentName(), c.shown);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(log.find("quicksave.xml\" is missing.") != std::string::npos, c.loads) << log;
    }
}

} // namespace
