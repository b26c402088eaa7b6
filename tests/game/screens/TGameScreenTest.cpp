#include "game/screens/TGameScreen.h"

#include "support/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MenuKeysTest = MenuFixture;

// F8 loads the quick save on every menu; Escape goes back to the main
// menu from the skirmish and campaign menus and ends the game on the main menu.
TEST_F(MenuKeysTest, F8AndEscapeOnEveryMenu) {
    struct Case {
        std::string screen;
        int key;
        std::string shown; // after the change settles
        std::vector<std::string> journal;
    } cases[] = {
        {"mainmenu", 119, "mainmenu", {"load savegames/quicksave.xml"}},
        {"skirmishmenu", 119, "skirmishmenu", {"load savegames/quicksave.xml"}},
        {"campaignmenu", 119, "campaignmenu", {"load savegames/quicksave.xml"}},
        {"mainmenu", 27, "mainmenu", {"escape ends the game"}},
        {"skirmishmenu", 27, "mainmenu", {}},
        {"campaignmenu", 27, "mainmenu", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + " " + std::to_string(c.key));
        Show(c.screen);
        journal.clear();
        Key(c.key);
        Settle();
        EXPECT_EQ(CurrentName(), c.shown);
        EXPECT_EQ(journal, c.journal);
    }
}

} // namespace
