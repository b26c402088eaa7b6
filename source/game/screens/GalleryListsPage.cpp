/*
 * Builds a gallery page of widgets. Each one is handed to `keep` together with a label that names
 * it. The framework widgets come first: text inputs, drop-downs, a scrolling select list and a
 * button with a tooltip. The game's own buttons, drop-downs, input, checkboxes and slider follow
 * after a second caption. The two helpers give every framework drop-down a 14-unit-high field with
 * 10-unit items, and every caption the same colour and size.
 */
#include "game/screens/GalleryListsPage.h"

#include "framework/data/TText.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUIButton.h"
#include "framework/gui/TGUIDropDown.h"
#include "framework/gui/TGUIDropDownItem.h"
#include "framework/gui/TGUILabel.h"
#include "framework/gui/TGUISelectList.h"
#include "framework/gui/TGUISelectListItem.h"
#include "framework/gui/TGUITooltipBase.h"
#include "framework/gui/TGUIinput.h"
#include "game/gui/TGameGUIButton.h"
#include "game/gui/TGameGUICheckbox.h"
#include "game/gui/TGameGUIDropDown.h"
#include "game/gui/TGameGUIDropDownItem.h"
#include "game/gui/TGameGUIDropDownItem_Race.h"
#include "game/gui/TGameGUIDropDown_Race.h"
#include "game/gui/TGameGUIInput.h"
#include "game/gui/TGameGUISlider.h"
#include "game/rules/TGame.h"

#include <memory>
#include <vector>

namespace {

// Items are created without a position. The result of Create is cast back to TGUIDropDown to reach
// AddItem and SetListContentHeight.
std::shared_ptr<TGUIDropDown> dropDown(float x, float y, float w, const std::vector<std::string>& values,
                                       float contentHeight, const std::string& state) {
    const TVec2D position(x, y), dimension(w, 14), itemSize(w, 10);
    auto field = std::static_pointer_cast<TGUIDropDown>(
        std::make_shared<TGUIDropDown>()->Create(&position, &dimension, "", -1, state));
    for (const std::string& value : values) {
        field->AddItem(std::make_shared<TGUIDropDownItem>()->Create(nullptr, &itemSize, value));
    }
    field->SetListContentHeight(contentHeight);
    return field;
}

// Each caption is light grey and resized to 200 by 10, whatever its text length.
std::shared_ptr<TGUILabel> caption(float x, float y, const std::string& text, const std::string& state) {
    const TVec2D position(x, y);
    auto label = std::make_shared<TGUILabel>()->Create(&position, text, TColor::Create(230, 230, 230), state);
    label->Resize(200, 10);
    return label;
}

} // namespace

void BuildListsGalleryPage(const std::string& state, const GalleryKeep& keep) {
    keep(caption(8, 3, "Lists and inputs (Page Down: back)", state), "Page title");
    // Text fields: one of at most 4 characters, a free one.
    const TVec2D shortAt(8, 16), shortSize(50, 14), freeAt(64, 16), freeSize(100, 14);
    // A length limit of 4 for the short input, against -1 for the free one.
    keep(std::make_shared<TGUIinput>()->Create(&shortAt, &shortSize, "", 4, state), "Short input");
    // The free input starts with text that has non-ASCII characters.
    keep(std::make_shared<TGUIinput>()->Create(&freeAt, &freeSize, "Größe", -1, state), "Free input");
    // Drop-downs: empty, 30 entries in a list that scrolls, one at the bottom edge.
    keep(dropDown(8, 36, 50, {}, 20, state), "Empty drop-down");
    std::vector<std::string> many;
    for (int i = 1; i <= 30; ++i) {
        many.push_back("Entry " + std::to_string(i));
    }
    // 30 items of height 10 need 300 units against a list height of 60, so the list has to scroll.
    keep(dropDown(64, 36, 100, many, 60, state), "Long drop-down");
    // Placed at y 172, near the bottom edge of the page.
    keep(dropDown(8, 172, 70, {"North", "East", "South", "West"}, 40, state), "Bottom drop-down");
    // A list with scrollers.
    const TVec2D listAt(172, 16), listSize(140, 80), itemSize(130, 12);
    auto list = std::static_pointer_cast<TGUISelectList>(
        std::make_shared<TGUISelectList>()->Create(&listAt, &listSize, state));
    list->backgroundColor = TColor::Create(60, 70, 100);
    for (int i = 1; i <= 12; ++i) {
        auto item = std::make_shared<TGUISelectListItem>()->Create(nullptr, &itemSize,
                                                                   "List entry " + std::to_string(i));
        item->valueColor = TColor::Create(230, 230, 230);
        list->AddItem(item);
    }
    keep(list, "List");
    // A button with a tooltip.
    const TVec2D tipAt(172, 104), tipSize(70, 15);
    auto tipButton = std::make_shared<TGUIButton>()->Create(&tipAt, &tipSize, "Tooltip", state);
    auto tooltip = std::make_shared<TGUITooltipBase>();
    // Title and content strings are given; the third argument is null.
    tooltip->Initialize("Tooltip", "Shown after resting here", nullptr);
    tooltip->titleColor = TColor::Create(255, 230, 120);
    tooltip->contentColor = TColor::Create(230, 230, 230);
    tipButton->SetTooltip(tooltip, true, true);
    keep(tipButton, "Tooltip button");

    // The game's widgets (made last: a game drop-down sets the look of later fields).
    keep(caption(8, 60, "The game's widgets", state), "Game title");
    const TVec2D buttonSize(43, 17);
    const TVec2D b1(8, 72), b2(56, 72), b3(104, 72);
    // The "\n" splits the label over two lines inside the 17-unit height.
    keep(std::make_shared<TGameGUIButton>()->Create(&b1, &buttonSize, "Random\nGame", state), "Game button");
    keep(std::make_shared<TGameGUIButton>()->Create(&b2, &buttonSize, "Quit", state), "Game button 2");
    auto disabled = std::make_shared<TGameGUIButton>()->Create(&b3, &buttonSize, "Load\nGame", state);
    disabled->disable();
    keep(disabled, "Disabled game button");

    const TVec2D difficultyAt(8, 96), difficultySize(40, 15);
    auto difficulty = std::static_pointer_cast<TGameGUIDropDown>(
        std::make_shared<TGameGUIDropDown>()->Create(&difficultyAt, &difficultySize, "", -1, state));
    const std::vector<std::pair<std::string, std::string>> levels = {
        {"NOOB", "50"}, {"EASY", "75"}, {"NORM", "100"}, {"HARD", "150"}, {"PRO", "200"}};
    // Each level carries its second string as a TText extra beside the visible text.
    for (const auto& [text, extra] : levels) {
        auto item = std::make_shared<TGameGUIDropDownItem>()->Create(nullptr, nullptr, text);
        item->SetExtra(std::make_shared<TText>(extra));
        difficulty->AddItem(item);
    }
    difficulty->SetListContentHeight(50);
    // Preselects the entry at position 1, like the race list below.
    difficulty->SetSelectedEntryByPos(1);
    keep(difficulty, "Difficulty");

    const TVec2D raceAt(56, 96), raceSize(65, 15);
    auto race = std::static_pointer_cast<TGameGUIDropDown_Race>(
        std::make_shared<TGameGUIDropDown_Race>()->Create(&raceAt, &raceSize, "", -1, state));
    const auto& names = TGame::RaceNames();
    // At most the first four race names, and fewer when RaceNames is shorter. Each race's extra
    // holds its 1-based number as text.
    for (int r = 1; r <= 4 && static_cast<size_t>(r) <= names.size(); ++r) {
        auto item = std::make_shared<TGameGUIDropDownItem_Race>()->Create(nullptr, nullptr,
                                                                          names[static_cast<size_t>(r - 1)]);
        item->SetExtra(std::make_shared<TText>(std::to_string(r)));
        race->AddItem(item);
    }
    race->SetListContentHeight(40);
    race->SetSelectedEntryByPos(1);
    keep(race, "Race");

    const TVec2D inputAt(128, 96), inputSize(32, 14);
    // The default text "1024" uses all 4 characters the input allows.
    keep(std::make_shared<TGameGUIInput>()->Create(&inputAt, &inputSize, "1024", 4, state), "Game input");
    const TVec2D boxAt(8, 120), boxSize(12, 12), box2At(80, 120);
    keep(std::make_shared<TGameGUICheckbox>()->Create(&boxAt, &boxSize, "Fullscreen", state),
         "Game checkbox");
    auto checked = std::make_shared<TGameGUICheckbox>()->Create(&box2At, &boxSize, "Music", state);
    checked->SetChecked(true, false);
    keep(checked, "Checked game checkbox");
    const TVec2D sliderAt(8, 140), sliderSize(80, 10);
    auto slider = std::make_shared<TGameGUISlider>()->Create(&sliderAt, &sliderSize, "0", state);
    // The range is set before the value, and the value is given as text.
    slider->SetValueRange(0, 100);
    slider->SetValue("60");
    keep(slider, "Game slider");
}
