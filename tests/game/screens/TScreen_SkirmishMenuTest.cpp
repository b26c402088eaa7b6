#include "game/screens/TScreen_SkirmishMenu.h"

#include "framework/gui/TGUIListItem.h"
#include "framework/gui/TGUIinput.h"
#include "game/gui/TGameGUIButton.h"
#include "game/gui/TGameGUIDropDown.h"
#include "game/players/TPlayer.h"
#include "game/space/TSpace.h"
#include "support/MenuFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SkirmishMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Show("skirmishmenu");
        menu = std::dynamic_pointer_cast<TScreen_SkirmishMenu>(Current());
        ASSERT_NE(menu, nullptr);
    }
    // The captions a slot's drop-down offers.
    std::vector<std::string> Offered(int slot) const {
        std::vector<std::string> captions;
        for (const auto& entry : menu->guiRaceSelect[static_cast<size_t>(slot)]->GetEntries()) {
            captions.push_back(entry->GetValue());
        }
        return captions;
    }
    // Chooses the entry of that caption in the drop-down, as a click in its list does.
    static void Choose(TGameGUIDropDown& dropDown, const std::string& caption) {
        for (const auto& entry : dropDown.GetEntries()) {
            if (entry->GetValue() == caption) {
                dropDown.SetSelectedEntry(entry);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << caption;
    }
    void ChooseRace(int slot, int race) {
        Choose(*menu->guiRaceSelect[static_cast<size_t>(slot)],
               race == 0 ? "NONE" : TGame::RaceNames()[static_cast<size_t>(race - 1)]);
    }
    std::string Race(int race) const { return TGame::RaceNames()[static_cast<size_t>(race - 1)]; }

    std::shared_ptr<TScreen_SkirmishMenu> menu;
};

TEST_F(SkirmishMenuTest, ATakenRaceIsOfferedToNoOtherSlotAndComesBackWhenFreed) {
    // At first the human has the first race and every computer slot nobody.
    EXPECT_EQ(menu->assignedRaces, (std::array<int32_t, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Offered(1).front(), "NONE");
    EXPECT_EQ(Offered(1).size(), 6u); // NONE and races 2 to 6
    EXPECT_FALSE(menu->guiDifficultySelect[0]->IsVisible());
    for (int slot = 1; slot < 6; ++slot) {
        ChooseRace(slot, slot + 1);
        AppUpdate();
    }
    EXPECT_EQ(menu->assignedRaces, (std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Offered(0), (std::vector<std::string>{Race(1)}));
    for (int slot = 1; slot < 6; ++slot) {
        EXPECT_EQ(Offered(slot), (std::vector<std::string>{"NONE", Race(slot + 1)})) << slot;
        EXPECT_TRUE(menu->guiDifficultySelect[static_cast<size_t>(slot - 1)]->IsVisible());
        EXPECT_EQ(menu->guiRaceSelect[static_cast<size_t>(slot)]->GetValue(), Race(slot + 1));
    }
    // Slot 3 gives up its race: it hides its difficulty, and its race is
    // offered to every other slot from the next update on.
    ChooseRace(3, 0);
    EXPECT_EQ(Offered(1).size(), 2u);
    AppUpdate();
    EXPECT_FALSE(menu->guiDifficultySelect[2]->IsVisible());
    EXPECT_EQ(Offered(0), (std::vector<std::string>{Race(1), Race(4)}));
    EXPECT_EQ(Offered(5), (std::vector<std::string>{"NONE", Race(4), Race(6)}));
    ChooseRace(3, 4);
    AppUpdate();
    EXPECT_TRUE(menu->guiDifficultySelect[2]->IsVisible());
}

TEST_F(SkirmishMenuTest, StartNeedsTwoRacesAndPassesTheChoices) {
    AppUpdate();
    EXPECT_FALSE(menu->guiStartButton->IsEnabled());
    ChooseRace(2, 5);
    AppUpdate(2);
    EXPECT_TRUE(menu->guiStartButton->IsEnabled());
    Choose(*menu->guiDifficultySelect[1], "PRO");
    // Untouched slots pass the difficulty they show ("EASY").
    const std::string log = Logged([&] { ClickAt(247, 172); });
    EXPECT_NE(log.find("races=1,0,5,0,0,0 difficulties=1,75,200,75,75,75 planets=10 size=259x185"),
              std::string::npos)
        << log;
    ASSERT_NE(ShownMatch(), nullptr);
    ASSERT_EQ(ShownMatch()->game->players.size(), 2u);
    EXPECT_EQ(ShownMatch()->game->players[1]->raceID, 5);
    EXPECT_EQ(ShownMatch()->space->planets.size(), 10u);
    Settle();
    EXPECT_EQ(CurrentName(), "ingame");
}

TEST_F(SkirmishMenuTest, PresetThreeReachesTheFieldsByTheUpdateAfterTheInputs) {
    MoveTo(233 + 2 * 16 + 7, 62);
    AppUpdate();
    Press();
    AppUpdate(2);
    Release();
    int updates = 0;
    for (; menu->guiMapSizeXInput->GetValue() != "518" && updates < 5; ++updates) {
        AppUpdate();
    }
    ASSERT_LT(updates, 5);
    EXPECT_EQ(menu->guiMapSizeYInput->GetValue(), "370");
    // The inputs report their values in their next update at the latest.
    AppUpdate();
    EXPECT_EQ(menu->mapSizeX, 518);
    EXPECT_EQ(menu->mapSizeY, 370);
}

TEST_F(SkirmishMenuTest, TypedSizesAndPlanetsAreKeptWithinWhatAMatchTakes) {
    struct Case {
        std::string width, height, planets;
        int32_t usedWidth, usedHeight, usedPlanets;
    } cases[] = {
        {"", "-", "0", 31, 31, 6}, // six races take part
        {"-999", "abc", "99", 31, 31, 99},
        {"9999", "20", "3", 9999, 31, 6},
        {"300", "200", "12", 300, 200, 12},
    };
    for (int slot = 1; slot < 6; ++slot) {
        ChooseRace(slot, slot + 1);
        AppUpdate();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width + " " + c.height + " " + c.planets);
        Show("skirmishmenu");
        menu->guiMapSizeXInput->SetValue(c.width);
        menu->guiMapSizeYInput->SetValue(c.height);
        menu->guiMapPlanetsInput->SetValue(c.planets);
        AppUpdate();
        menu->StartGame();
        Settle();
        EXPECT_EQ(menu->mapSizeX, c.usedWidth);
        EXPECT_EQ(menu->mapSizeY, c.usedHeight);
        EXPECT_EQ(menu->mapPlanets, c.usedPlanets);
        EXPECT_EQ(menu->guiMapSizeXInput->GetValue(), std::to_string(c.usedWidth));
        EXPECT_EQ(menu->guiMapPlanetsInput->GetValue(), std::to_string(c.usedPlanets));
        ASSERT_NE(ShownMatch(), nullptr);
        EXPECT_EQ(ShownMatch()->game->players.size(), 6u);
        EXPECT_EQ(static_cast<int32_t>(ShownMatch()->space->planets.size()), c.usedPlanets);
    }
}

// Escape or the right button go back; while a window of the menu is open
// it takes them first (the window is modal): Escape closes the window, the
// right button does nothing, and the menu stays.
TEST_F(SkirmishMenuTest, EscapeOrTheRightButtonGoesBackToTheMainMenu) {
    for (const bool window : {false, true}) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(window ? "window, " : "") + (escape ? "Escape" : "right button"));
            MessageWindows().Reset();
            Show("skirmishmenu");
            journal.clear();
            if (window) {
                OpenMarkerWindow("skirmishmenu");
            }
            if (escape) {
                Key(27);
            } else {
                ClickAt(10, 10, 2);
            }
            Settle();
            EXPECT_EQ(CurrentName(), window ? "skirmishmenu" : "mainmenu");
            // Escape was taken: the game goes on.
            EXPECT_TRUE(journal.empty());
            EXPECT_EQ(OpenWindows().size(), window && !escape ? 1u : 0u);
            AppUpdate(8);
        }
    }
}

} // namespace
