#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TBitmapFont;
class TMatchSession;
class TMinimap;
class TRectangle;
class TVec2D;

// The heads-up display of a match: the right panel with the info slot of
// the selected planets behind sliding doors, the minimap, the upgrade and
// missile buttons, the row of pause and speed buttons, the research and
// domination bars at the bottom and the mission clock at the top. Update
// runs once per simulation update (edge scrolling, the space bar, the
// buttons), Render once per frame (the doors move there). Each session of a
// match (TMatchSession) has its HUD; both are given the session they show.
class THud : public TObject {
    ORBIVANE_CLASS(THud, TObject)
public:
    // The buttons of the menu row, left to right.
    static constexpr std::array<const char*, 5> MENU_BUTTONS = {"menu.pause", "menu.speed1", "menu.speed2",
                                                                "menu.speed3", "menu.esc"};

    THud();

    // A fresh display for a new match: new minimap, doors closed, counters
    // 0, no title, no message window open. Returns 1.
    virtual int32_t Reset();
    // True while a message window is open (every one is modal).
    virtual int32_t HasOpenModalWindow();
    // Edge scrolling, the space bar (pause), the missile, upgrade and menu
    // buttons: the purchase is an order to the session's match.
    virtual void Update(TMatchSession& session);
    // Doors opening; with restart they first jump shut.
    virtual void OpenSlider(int32_t restart);
    // Doors closing; with restart they first jump open.
    virtual void CloseSlider(int32_t restart);
    virtual void Render(TMatchSession& session);

    // The first problem of a HUD record restored from a savegame, "" when it
    // is sound: a HUD with a minimap, its area and scales within the limits
    // of GameStateCheck. The game checks it before it shows a loaded match.
    static std::string FindProblem(const TObject& record);

    // The in-game menu and the upgrade window of the message windows.
    virtual void OpenIngameMenu(TMatchSession& session);
    virtual void OpenUpgradeWindow(TMatchSession& session);

    // The area of menu button i (0 to 4) in a row starting at x: as wide as
    // its ".normal" sprite, 2 pixels apart.
    static TRectangle MenuButtonArea(size_t index, float x);
    // "MM:SS" of a number of seconds: minutes and seconds, each with two figures.
    static std::string ClockText(int64_t seconds);
    // Segments of the research bar (0 to 20) and of the domination bar (0 to 10).
    static int32_t ResearchSegments(float percentage);
    static int32_t DominationSegments(float percentage);
    // The palette entry the clock is drawn in at this game second and application time.
    static int32_t ClockPaletteEntry(int32_t timeLimit, int64_t seconds, int64_t appMillis);

    std::shared_ptr<TMinimap> minimap;
    float sliderOpenPercentage = 0.0f;
    int32_t sliderDirection = 0;
    int32_t popCount = 0;
    float rpCount = 0.0f;
    int32_t missileCount = 0;
    int32_t missileLimit = 0;
    std::string selectionTitle;
    std::shared_ptr<TBitmapFont> font;

private:
    void renderSlots(const TMatchSession& session);
    void renderButtons(const TMatchSession& session);
    void renderTitleAndDoors(const TMatchSession& session);
    void renderBars(const TMatchSession& session);
    void renderClock(const TMatchSession& session);
    // A text of the HUD font in the box with its one-pixel shadow.
    void drawText(const std::string& text, float x, float y, float w, float h, const TVec2D* alignment,
                  bool shadow);
};

// Sets the drawing colour to entry n of the base palette (white when it does not exist).
void SetPaletteColor(int32_t n);
