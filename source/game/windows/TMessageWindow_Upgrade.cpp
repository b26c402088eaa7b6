/*
 * Lets the human player buy the next tech-tree level in one of four branches. The BRANCH table
 * holds TTechTree member pointers and texts, and one index i selects the branch, its button and
 * its description row. Each Update refreshes enabled state and captions from the human's tree. A
 * click on branch i issues a research order with i, and Render draws the four descriptions with
 * the buttons beside them. Open pauses the match and Close restores the pause.
 */
#include "game/windows/TMessageWindow_Upgrade.h"

#include "framework/base/MathHelper.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/input/TMouseManager.h"
#include "game/gui/TGameGUIButton.h"
#include "game/players/TPlayer.h"
#include "game/players/TTechTree.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/rules/TOrder.h"
#include "game/windows/WindowText.h"

ORBIVANE_DEFINE_CLASS(TMessageWindow_Upgrade, [](TClassBuilder<TMessageWindow_Upgrade>& c) {
    c.Field("planetID", &TMessageWindow_Upgrade::planetID);
})

namespace {

// One branch of the tech tree as the window sees it.
struct Branch {
    // Member pointers into TTechTree, called as (tree->*atMax)() and so on, so one loop serves
    // every branch.
    bool (TTechTree::*atMax)() const;
    int32_t (TTechTree::*cost)(int32_t) const;
    float (TTechTree::*mod)(int32_t) const;
    int32_t (TTechTree::*level)() const;
    int32_t (TTechTree::*set)(int32_t, int32_t);
    // Texts joined by ButtonCaption and Description around the numbers and the colour markup.
    const char* maxCaption;
    const char* maxText;
    const char* nextText;
    const char* nextEffect;
};

// Entry i is branch i everywhere: the button made from places[i], upgradeButtons()[i] and the
// research order index.
const std::array<Branch, TMessageWindow_Upgrade::BRANCHES> BRANCH = {{
    {&TTechTree::IsPopulationGrowthRateLevelMaxReached, &TTechTree::GetPopulationGrowthRateLevelCost,
     &TTechTree::GetPopulationGrowthRateMod, &TTechTree::GetPopulationGrowthRateLevel,
     &TTechTree::SetPopulationGrowthRateLevel, "Reached\nupgrade max",
     "Fertility reached maximum level. Population growth rate is increased by ", "Upgrading fertility to ",
     " will increase population growth rate by "},
    {&TTechTree::IsShipSpeedLevelMaxReached, &TTechTree::GetShipSpeedLevelCost, &TTechTree::GetShipSpeedMod,
     &TTechTree::GetShipSpeedLevel, &TTechTree::SetShipSpeedLevel, "Reached\nupgrade max",
     "Ship speed reached maximum level. Your space ships travel faster by ", "Upgrading ship speed to ",
     " allows your space ships to travel faster by "},
    {&TTechTree::IsCollectResearchPointsRateLevelMaxReached,
     &TTechTree::GetCollectResearchPointsRateLevelCost, &TTechTree::GetCollectResearchPointsRateMod,
     &TTechTree::GetCollectResearchPointsRateLevel, &TTechTree::SetCollectResearchPointsRateLevel,
     "Reached\n upgrade max",
     "Research efficiency reached maximum level. Your production of research points is increased by  ",
     "Upgrading research efficiency to ", " increases production of research points by "},
    {&TTechTree::IsMissileRefillRateLevelMaxReached, &TTechTree::GetMissileRefillRateLevelCost,
     &TTechTree::GetMissileRefillRateMod, &TTechTree::GetMissileRefillRateLevel,
     &TTechTree::SetMissileRefillRateLevel, "Reached\nupgrade max",
     "Missile refill rate reached maximum level. Your refill rate is increased by  ",
     "Upgrading missile refill rate to ",
     " decreases time needed to refill a missile of the planetary defense by "},
}};

// An "r,g,b" string placed in "|color=...|" markup, so that the numbers in descriptions stand out.
const std::string GREEN = "114,177,75";

std::shared_ptr<TPlayer> Human(const TMatch* match) {
    // A null match gives no player, so callers only need to test the result.
    return match ? match->game->GetPlayer(-1) : nullptr;
}

// The human's tech tree, or null without a human player or tree.
TTechTree* Tree(const TMatch* match) {
    const auto player = Human(match);
    // Null when there is no human player or the player has no tree. Every caller treats that as
    // "nothing to buy".
    return player && player->techTree ? player->techTree.get() : nullptr;
}

std::string Percent(float factor) {
    // Turns a multiplier into a percentage gain, formatted by NumberToString. A factor of 1.15
    // gives (1.15 - 1) * 100 = 15.
    return MathHelper::NumberToString((static_cast<double>(factor) - 1.0) * 100.0, 1, false);
}

} // namespace

TMessageWindow_Upgrade::TMessageWindow_Upgrade() {
    constexpr const char* LIMIT = "MessageWindowUpgrade";
    // Button rows are 25 pixels apart, the same step Render uses between description rows.
    const std::array<std::pair<float, const char*>, BRANCHES> places = {
        {{39, "icon.heart"}, {64, "icon.rocket"}, {89, "icon.researchpoints"}, {114, "icon.refill"}}};
    std::array<std::shared_ptr<TGameGUIButton>, BRANCHES> made;
    for (size_t i = 0; i < BRANCHES; ++i) {
        // The caption starts empty. Update sets it each frame from ButtonCaption.
        made[i] = MakeButton(164, places[i].first, 62, 17, "", LIMIT);
        made[i]->SetIcon(places[i].second, 12, -1);
    }
    buttonFertility = made[0];
    buttonShipspeed = made[1];
    buttonResearchPoints = made[2];
    buttonMissileRefillRate = made[3];
    buttonDone = MakeButton(85, 149, 80, 17, "DONE", LIMIT);
    caption = "Knowledge Hub";
    // Without a match or a human tree, every branch counts as dead, so all four buttons start
    // disabled.
    EnableOrDisableButtons();
}

std::array<std::shared_ptr<TGameGUIButton>, TMessageWindow_Upgrade::BRANCHES>
TMessageWindow_Upgrade::upgradeButtons() const {
    // Same order as BRANCH, which the index loops in Update and EnableOrDisableButtons rely on.
    return {buttonFertility, buttonShipspeed, buttonResearchPoints, buttonMissileRefillRate};
}

void TMessageWindow_Upgrade::Destroy() {
    for (const auto& button : upgradeButtons()) {
        RemoveWidget(button);
    }
    RemoveWidget(buttonDone);
    TMessageWindow::Destroy();
}

void TMessageWindow_Upgrade::Open() {
    PauseGame();
}

void TMessageWindow_Upgrade::Close() {
    RestorePause();
}

void TMessageWindow_Upgrade::EnableOrDisableButtons() {
    const TTechTree* tree = Tree(Match());
    const auto player = Human(Match());
    const auto buttons = upgradeButtons();
    for (size_t i = 0; i < BRANCHES; ++i) {
        const Branch& b = BRANCH[i];
        // Without a human player (a watched match) nothing can be bought.
        const bool dead =
            !tree || (tree->*b.atMax)() || static_cast<float>((tree->*b.cost)(-1)) > player->researchPoints;
        // Calls disable or enable only when the state changes. For example, a cost of 30 RP with
        // 25.5 points left keeps the button disabled.
        if (dead && buttons[i]->IsEnabled()) {
            buttons[i]->disable();
        } else if (!dead && !buttons[i]->IsEnabled()) {
            buttons[i]->enable();
        }
    }
}

std::string TMessageWindow_Upgrade::ButtonCaption(size_t branch) const {
    const TTechTree* tree = Tree(Match());
    const Branch& b = BRANCH[branch];
    // Without a tree this shows the maximum caption as well, matching the disabled button.
    if (!tree || (tree->*b.atMax)()) {
        return b.maxCaption;
    }
    // For example, a cost of 30 gives "Upgrade for \n30 RP".
    return "Upgrade for \n" + std::to_string((tree->*b.cost)(-1)) + " RP";
}

std::string TMessageWindow_Upgrade::Description(size_t branch) const {
    const TTechTree* tree = Tree(Match());
    if (!tree) {
        return "";
    }
    const Branch& b = BRANCH[branch];
    const std::string open = "|color=" + GREEN + "|";
    if ((tree->*b.atMax)()) {
        return b.maxText + open + Percent((tree->*b.mod)(-1)) + " %|/color|.";
    }
    // The description shows the level after the current one. For example, level 2 gives "level3"
    // and its modifier from mod(3).
    const int32_t next = (tree->*b.level)() + 1;
    return b.nextText + open + "level" + std::to_string(next) + "|/color|" + b.nextEffect + open +
           Percent((tree->*b.mod)(next)) + " %|/color|.";
}

int32_t TMessageWindow_Upgrade::Update() {
    // Enabled state and captions are refreshed before any click is taken, so a click always meets
    // this frame's state.
    EnableOrDisableButtons();
    const auto buttons = upgradeButtons();
    for (size_t i = 0; i < BRANCHES; ++i) {
        buttons[i]->SetCaption(ButtonCaption(i));
        UpdateWidget(buttons[i]);
    }
    UpdateWidget(buttonDone);
    TMatch* match = Match();
    const TTechTree* tree = Tree(match);
    for (size_t i = 0; i < BRANCHES; ++i) {
        // TakeClick runs first, so a click is consumed even when there is no tree and no order is
        // issued.
        if (TakeClick(buttons[i]) && tree) {
            // The branches are listed in the order of the research orders.
            match->Issue(TOrder::Research(match->game->playerID, static_cast<int32_t>(i)));
            EnableOrDisableButtons();
            // Returns right after one purchase, so a frame never both buys and closes.
            return 1;
        }
    }
    // DONE and the right mouse button both close the window, like the OK button of the simple
    // message.
    if (TakeClick(buttonDone) || MouseManager().isHit(2)) {
        ResetClosingInput();
        CloseAndDestroy();
        return 1;
    }
    // Without a purchase or a close, the base window handles the frame.
    return TMessageWindow::Update();
}

void TMessageWindow_Upgrade::Render(float x, float y) {
    TMessageWindow::Render(x, y);
    if (const auto font = GetBitmapFont("small")) {
        for (size_t i = 0; i < BRANCHES; ++i) {
            // Each description is 25 pixels below the previous one. The width leaves 75 pixels on
            // the right for the buttons.
            font->drawBlock(Description(i), area.GetX() + 10.0f,
                            area.GetY() + 20.0f + 25.0f * static_cast<float>(i), area.GetW() - 75.0f,
                            area.GetH() - 30.0f, ALIGN_LEFT_TOP.get(), WindowText::Palette(15));
        }
    }
    for (const auto& button : upgradeButtons()) {
        DrawWidget(button);
    }
    DrawWidget(buttonDone);
}
