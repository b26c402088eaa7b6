/*
 * Shows the statistics window: a table of one player's statistics, a row of player buttons and a
 * chart of one statistic over time for every player of the match. Each Update first lets a click
 * choose the shown player on the buttons, then the charted statistic in the table. It rebuilds the
 * curve points only when that statistic has changed. Render draws the table, the buttons and the
 * chart, and caches each curve's pixels until the curves or the chart's box change. Open must run
 * first: it places the table's columns and rows and sets curveDataIDBefore to -1, so the first
 * Update builds the curves.
 */
#include "game/windows/TMessageWindow_GameStats.h"

#include "framework/base/TNumber.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TColor.h"
#include "framework/input/TMouseManager.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColor.h"
#include "framework/sprites/TSprite.h"
#include "framework/time/Time.h"
#include "game/gui/TGameGUIButton.h"
#include "game/players/TGameStats.h"
#include "game/players/TGameStatsArchive.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/screens/GameScreens.h"
#include "game/windows/TChartsCurvePoints.h"
#include "game/windows/WindowText.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cstdlib>

ORBIVANE_DEFINE_CLASS(TChartsCurvePoints, [](TClassBuilder<TChartsCurvePoints>& c) {
    c.Field("x", &TChartsCurvePoints::x);
    c.Field("y", &TChartsCurvePoints::y);
})

ORBIVANE_DEFINE_CLASS(TMessageWindow_GameStats, [](TClassBuilder<TMessageWindow_GameStats>& c) {
    // These fields are registered with the class builder, so the shown player, the auto-cycling
    // flag, the charted statistic and the main-menu-on-close flag are reachable through the class
    // system.
    c.Field("playerID", &TMessageWindow_GameStats::playerID);
    c.Field("playerIDAuto", &TMessageWindow_GameStats::playerIDAuto);
    c.Field("curveDataID", &TMessageWindow_GameStats::curveDataID);
    c.Field("exitOnclose", &TMessageWindow_GameStats::exitOnclose);
})

namespace {
constexpr const char* LIMIT = "MessageWindowUpgrade";

// Statistic indices of the chart (those of TGameStats::GetAtIndex).
constexpr int32_t STAT_POPULATION = 0;
constexpr int32_t STAT_DOMINATION = 1;
constexpr int32_t STAT_PLANETS_OWNED = 2;
constexpr int32_t STAT_PLANETS_WON = 3;
constexpr int32_t STAT_PLANETS_LOST = 4;
constexpr int32_t STAT_SHIPS_STARTED = 5;
constexpr int32_t STAT_MISSILES_BOUGHT = 6;
constexpr int32_t STAT_MISSILES_STARTED = 7;
// Indices 8 and 9 have no cell or label in this window.
constexpr int32_t STAT_TECHTREE = 10;

// Walks a line from (x1, y1) to (x2, y2), both ends included, along the
// longer axis; the other coordinate steps once twice its accumulated
// extent exceeds the longer one.
template <class Plot>
void WalkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Plot& plot) {
    // Example: (0,0) to (4,2) gives dx 4, dy 2, so it walks along x and plots (0,0), (1,0), (2,1),
    // (3,1), (4,2). The 64-bit differences cannot overflow for any pair of int32 ends.
    const int64_t dx = std::llabs(static_cast<int64_t>(x2) - x1);
    const int64_t dy = std::llabs(static_cast<int64_t>(y2) - y1);
    const int64_t sx = x2 >= x1 ? 1 : -1;
    const int64_t sy = y2 >= y1 ? 1 : -1;
    const bool alongX = dx >= dy;
    const int64_t major = alongX ? dx : dy;
    const int64_t minor = alongX ? dy : dx;
    int64_t x = x1, y = y1, accumulated = 0;
    // This runs major + 1 steps, so a zero-length line still plots its single point.
    for (int64_t step = 0; step <= major; ++step) {
        plot(x, y);
        accumulated += minor;
        if (2 * accumulated > major) {
            accumulated -= major;
            (alongX ? y : x) += alongX ? sy : sx;
        }
        (alongX ? x : y) += alongX ? sx : sy;
    }
}

std::string Percent(float fraction) {
    // The fraction is scaled to a whole percentage by truncation, so 0.456 becomes "45 %".
    return std::to_string(TNumber::TruncInt(static_cast<double>(fraction) * 100.0)) + " %";
}
} // namespace

TMessageWindow_GameStats::TMessageWindow_GameStats() {
    caption = "Game Progress - Statistics";
    buttonDone = MakeButton(85, 149, 80, 17, "DONE", LIMIT);
}

void TMessageWindow_GameStats::Destroy() {
    RemoveWidget(buttonDone);
    TMessageWindow::Destroy();
}

void TMessageWindow_GameStats::Open() {
    TMessageWindow::Open();
    // Every opening starts the chart on population, and the -1 forces UpdateCurve to rebuild
    // because no statistic id equals it.
    curveDataID = STAT_POPULATION;
    curveDataIDBefore = -1;
    const int32_t ax = area.GetIntX();
    const int32_t ay = area.GetIntY();
    // The table's four columns and four rows 8 pixels apart are fixed offsets from the window's
    // area at opening, so renderTable and updateTableCells depend on Open having run.
    startY = ay + 10;
    col1 = ax + 12;
    col2 = ax + 62;
    col3 = ax + 120;
    col4 = ax + 174;
    row1 = ay + 90;
    row2 = ay + 98;
    row3 = ay + 106;
    row4 = ay + 114;
}

void TMessageWindow_GameStats::Close() {
    TMessageWindow::Close();
    // A window opened with exitOnclose leads to the main menu once it closes.
    if (exitOnclose) {
        GameScreens::ChangeScreen("mainmenu", 0.2f);
    }
}

int32_t TMessageWindow_GameStats::playerCount() const {
    const TMatch* match = Match();
    return match ? TNumber::ClampInt(static_cast<int64_t>(match->game->players.size())) : 0;
}

std::vector<std::shared_ptr<TGameColor>> TMessageWindow_GameStats::playerColours() const {
    const TMatch* match = Match();
    return match ? match->game->playerColors : std::vector<std::shared_ptr<TGameColor>>();
}

std::shared_ptr<TGameStats> TMessageWindow_GameStats::shownStats() const {
    const TMatch* match = Match();
    // When there is no match or no statistics for playerID, an empty TGameStats is returned, so
    // renderTable always has an object to read.
    if (auto stats = match ? match->game->GetPlayerGameStats(playerID) : nullptr) {
        return stats;
    }
    return std::make_shared<TGameStats>();
}

TRectangle TMessageWindow_GameStats::PlayerButtonRect(int32_t i) const {
    // Buttons are numbered from 1 and laid out in columns of three. Example: i = 5 gives index 4,
    // column 1, row 1, so the rect is 21x13 at area x + 183, y + 35. Any i of 0 or less maps to
    // the same rect as 1.
    const int32_t index = std::max(0, i - 1);
    const float column = static_cast<float>(index / 3);
    const float row = static_cast<float>(index % 3);
    return TRectangle(area.GetX() + 159 + column * 24, area.GetY() + 20 + row * 15, 21, 13);
}

void TMessageWindow_GameStats::updatePlayerButtons() {
    TMouseManager& mouse = MouseManager();
    if (!mouse.isHit(1)) {
        return;
    }
    // Only the buttons drawn can be chosen (a seventh player, the rebels, has none).
    const int32_t buttons = std::min(playerCount(), PLAYER_BUTTONS);
    for (int32_t i = 1; i <= buttons; ++i) {
        if (!PlayerButtonRect(i).ContainsXY(mouse.x, mouse.y)) {
            continue;
        }
        // A click on another button fixes that player and stops cycling, and so does any click
        // while cycling. A click on the already fixed player turns cycling back on.
        if (i != playerID || playerIDAuto) {
            playerID = i;
            playerIDAuto = 0;
        } else {
            playerIDAuto = 1;
        }
        // The hit is consumed here, so updateTableCells, which runs next in Update, sees no hit
        // for this click.
        mouse.ResetKey(1);
        return;
    }
}

void TMessageWindow_GameStats::updateTableCells() {
    TMouseManager& mouse = MouseManager();
    if (!mouse.isHit(1)) {
        return;
    }
    // With col2 - col1 = 50, the wide cells are 90 pixels and each is 8 high (row2 - row1). The
    // won/lost cell is split into two 30-pixel halves at col3 and col3 + 30.
    const float wide = static_cast<float>(col2 - col1 + 40);
    const float narrow = 30.0f;
    const float high = static_cast<float>(row2 - row1);
    struct Cell {
        int32_t x, y;
        float w;
        int32_t statistic;
    };
    const Cell cells[] = {
        {col1, row1, wide, STAT_POPULATION},
        {col1, row2, wide, STAT_DOMINATION},
        {col1, row3, wide, STAT_TECHTREE},
        {col1, row4, wide, STAT_SHIPS_STARTED},
        {col3, row1, wide, STAT_PLANETS_OWNED},
        {col3, row2, narrow, STAT_PLANETS_WON},
        {col3 + 30, row2, narrow, STAT_PLANETS_LOST},
        {col3, row3, wide, STAT_MISSILES_BOUGHT},
        {col3, row4, wide, STAT_MISSILES_STARTED},
    };
    // The first cell under the cursor sets the statistic; a click outside every cell leaves the
    // chart as it is.
    for (const Cell& cell : cells) {
        if (TRectangle(static_cast<float>(cell.x), static_cast<float>(cell.y), cell.w, high)
                .ContainsXY(mouse.x, mouse.y)) {
            curveDataID = cell.statistic;
            return;
        }
    }
}

int32_t TMessageWindow_GameStats::Update() {
    const int32_t players = playerCount();
    if (playerIDAuto && players > 0) {
        // While cycling, the shown player advances once every CYCLE_MS of elapsed time and wraps
        // through 1..players. With 3 players, successive periods show 1, 2, 3, 1.
        playerID = TNumber::ClampInt((Time::GetTimeGone() / CYCLE_MS) % players + 1);
    }
    updatePlayerButtons();
    updateTableCells();
    UpdateCurve();
    UpdateWidget(buttonDone);
    TMouseManager& mouse = MouseManager();
    // Mouse key 2 closes as well. The button's click handler and both keys are cleared first, so
    // the same click does not act on the window beneath.
    if (TakeClick(buttonDone) || mouse.isHit(2)) {
        if (buttonDone) {
            buttonDone->mouseIsClicked = nullptr;
        }
        mouse.ResetKey(1);
        mouse.ResetKey(2);
        CloseAndDestroy();
        return 1;
    }
    return TMessageWindow::Update();
}

void TMessageWindow_GameStats::UpdateCurve() {
    // Curves are rebuilt only when the charted statistic changes, so a change in player count or
    // newer archive entries appear only after the next switch of statistic or reopening.
    if (curveDataID == curveDataIDBefore) {
        return;
    }
    curvePointsYMax = 0;
    // One slot per player of the match now: rebels may have joined since the last build.
    const int32_t players = playerCount();
    curvePoints.assign(static_cast<size_t>(players), nullptr);
    for (int32_t id = 1; id <= players; ++id) {
        auto curve = std::make_shared<TChartsCurvePoints>();
        // A player without an archive keeps an empty curve, which the chart skips.
        if (const auto archive = Match() ? Match()->game->GetPlayerGameStatsArchive(id) : nullptr) {
            curve->x.reserve(archive->stats.size());
            curve->y.reserve(archive->stats.size());
            for (size_t j = 0; j < archive->stats.size(); ++j) {
                const auto& snapshot = archive->stats[j];
                const int32_t value = snapshot ? snapshot->GetAtIndex(curveDataID) : 0;
                // The x of each point is its snapshot's index in the archive.
                curve->x.push_back(TNumber::ClampInt(static_cast<int64_t>(j)));
                curve->y.push_back(value);
                // This tracks the peak over all curves for the vertical scale. A peak of 0 counts
                // as unset, so the next value replaces it even when that value is negative.
                if (curvePointsYMax == 0 || curvePointsYMax < value) {
                    curvePointsYMax = value;
                }
            }
        }
        curvePoints[static_cast<size_t>(id - 1)] = curve;
    }
    curveDataIDBefore = curveDataID;
    // The pixel cache is invalidated, so RenderCurve rebuilds it from the new points.
    _curvePixelsValid = false;
}

void TMessageWindow_GameStats::renderTable() const {
    const auto font = GetBitmapFont("small");
    if (!font) {
        return;
    }
    const auto stats = shownStats();
    // A label is drawn in palette colour 7 while its statistic is the one charted, and in colour 1
    // otherwise.
    const auto label = [&](const std::string& text, int32_t x, int32_t y, int32_t statistic) {
        font->draw(text, static_cast<float>(x), static_cast<float>(y),
                   WindowText::Palette(curveDataID == statistic ? 7 : 1));
    };
    const auto value = [&](const std::string& text, int32_t x, int32_t y) {
        // Values are right-aligned in a 30x6 block starting at the value column.
        font->drawBlock(text, static_cast<float>(x), static_cast<float>(y), 30, 6, ALIGN_RIGHT_CENTER.get());
    };
    label("Population:", col1, row1, STAT_POPULATION);
    value(std::to_string(stats->population), col2, row1);
    label("Domination:", col1, row2, STAT_DOMINATION);
    value(Percent(stats->domination), col2, row2);
    label("TechTree:", col1, row3, STAT_TECHTREE);
    value(Percent(stats->techtreeProgress), col2, row3);
    label("Ships sent:", col1, row4, STAT_SHIPS_STARTED);
    value(std::to_string(stats->shipsStarted), col2, row4);
    label("Planets owned:", col3, row1, STAT_PLANETS_OWNED);
    value(std::to_string(stats->planetsOwned), col4, row1);
    // "won" or "lost" in the chart's colour; the blanks and the double quote lead the label.
    const std::string lead = "  \"  ";
    const std::string colour = WindowText::PaletteRGB(7);
    std::string wonLost;
    if (curveDataID == STAT_PLANETS_WON) {
        // The |color=...| markup colours only the word for the charted half; the other two
        // branches use the same text with the colour markup dropped.
        wonLost = lead + "|color=" + colour + "|won|/color|/lost:";
    } else if (curveDataID == STAT_PLANETS_LOST) {
        wonLost = lead + "won/|color=" + colour + "|lost|/color|:";
    } else {
        wonLost = lead + "won|/color|/lost:";
    }
    font->draw(wonLost, static_cast<float>(col3), static_cast<float>(row2));
    value(std::to_string(stats->planetsWon) + "/" + std::to_string(stats->planetsLost), col4, row2);
    label("Missile slots:", col3, row3, STAT_MISSILES_BOUGHT);
    value(std::to_string(stats->missilesBought), col4, row3);
    label("Missiles fired:", col3, row4, STAT_MISSILES_STARTED);
    value(std::to_string(stats->missilesStarted), col4, row4);
}

void TMessageWindow_GameStats::renderPlayerButtons() const {
    TPlatform& platform = Platform();
    const int32_t players = playerCount();
    const std::vector<std::shared_ptr<TGameColor>> colors = playerColours();
    const TMouseManager& mouse = MouseManager();
    for (int32_t i = 1; i <= PLAYER_BUTTONS; ++i) {
        const TRectangle rect = PlayerButtonRect(i);
        // The colours are indexed by player ID, so slot 0 is never used for a button. The fill is
        // drawn only for players of the match that have a colour.
        if (i <= players && static_cast<size_t>(i) < colors.size() && colors[static_cast<size_t>(i)]) {
            const TColor& color = *colors[static_cast<size_t>(i)];
            platform.SetColor(color.r, color.g, color.b);
            platform.DrawRect(rect.GetX() + 1, rect.GetY() + 1, 19, 11);
            platform.SetColor(255, 255, 255);
        }
        // The frame is chosen by priority: active (chosen, not cycling), disabled (no such
        // player), hover (under the cursor, or the player currently shown while cycling), then
        // normal.
        std::string frame = "charts.button.normal";
        if (i == playerID && !playerIDAuto) {
            frame = "charts.button.active";
        } else if (i > players) {
            frame = "charts.button.disabled";
        } else if (rect.ContainsXY(mouse.x, mouse.y) || (i == playerID && playerIDAuto)) {
            frame = "charts.button.hover";
        }
        if (const auto sprite = GetSpriteFromRegistry(frame)) {
            sprite->Draw(rect.GetX(), rect.GetY(), -1, ALIGN_LEFT_TOP.get(), 1.0f);
        }
    }
}

void TMessageWindow_GameStats::Render(float x, float y) {
    TMessageWindow::Render(x, y);
    renderTable();
    renderPlayerButtons();
    // The chart sits 10 and 20 pixels into the area with a 135x65 box; RenderCurve caches its
    // pixels against exactly this box.
    RenderCurve(area.GetIntX() + 10, area.GetIntY() + 20, 135, 65);
    DrawWidget(buttonDone);
}

void TMessageWindow_GameStats::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    TPlatform& platform = Platform();
    WalkLine(x1, y1, x2, y2, [&platform](int64_t x, int64_t y) {
        // Each point of the walked line becomes a 1x1 rect in the platform's current colour.
        platform.DrawRect(static_cast<float>(x), static_cast<float>(y), 1, 1);
    });
}

void TMessageWindow_GameStats::buildCurvePixels(int32_t x, int32_t y, int32_t w, int32_t h) {
    // The box and the valid flag are stored before the early return, so a chart with no data is
    // not rebuilt every frame.
    _curvePixels.assign(curvePoints.size(), CurvePixels());
    _curvePixelsBox = TRectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                 static_cast<float>(h));
    _curvePixelsValid = true;
    // The spacing follows the longest curve, so every curve fits the chart.
    size_t n = 0;
    for (const auto& curve : curvePoints) {
        if (curve) {
            n = std::max(n, curve->y.size());
        }
    }
    if (n == 0 || w <= 0 || h <= 0) {
        return;
    }
    // Example: h = 65 and a peak of 124 give scaleY 0.5. w = 135 with 66 points gives stepX 2, so
    // point j lies at x + 3 + 2j. The value 124 maps to y and 0 maps to y + 62, the bottom line.
    const float scaleY =
        curvePointsYMax >= 1 ? static_cast<float>(h - 3) / static_cast<float>(curvePointsYMax) : 0.0f;
    const float stepX = static_cast<float>(w - 3) / static_cast<float>(n);
    const int32_t bottom = y + h - 3;
    const auto pointX = [&](size_t j) { return static_cast<float>(x + 3) + static_cast<float>(j) * stepX; };
    // Values below 0 (maps allow them) lie on the bottom line.
    const auto pointY = [&](int32_t value) {
        return std::min(bottom, y + h - TNumber::TruncInt(static_cast<double>(value) * scaleY) - 3);
    };
    // Each pixel once per curve and pass: a long archive puts many points
    // into one column of the chart.
    std::vector<uint8_t> drawn;
    for (size_t k = 0; k < curvePoints.size(); ++k) {
        const auto& curve = curvePoints[k];
        if (!curve || curve->y.empty()) {
            continue;
        }
        for (const bool shadow : {true, false}) {
            std::vector<std::pair<int32_t, int32_t>>& pixels =
                shadow ? _curvePixels[k].shadow : _curvePixels[k].colour;
            // The grid is cleared for each curve and pass, so only repeats within one pass of one
            // curve are dropped. Pixels outside the box bypass the grid and are always kept.
            drawn.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
            const auto plot = [&](int64_t px, int64_t py) {
                const int64_t cx = px - x, cy = py - y;
                if (cx >= 0 && cy >= 0 && cx < w && cy < h) {
                    uint8_t& cell = drawn[static_cast<size_t>(cy * w + cx)];
                    if (cell) {
                        return;
                    }
                    cell = 1;
                }
                pixels.emplace_back(TNumber::ClampInt(px), TNumber::ClampInt(py));
            };
            // In the shadow pass each segment starts one pixel right of and below its start point,
            // while its end stays on the curve's point.
            const int32_t offset = shadow ? 1 : 0;
            float previousX = pointX(0);
            int32_t previousY = pointY(curve->y[0]);
            for (size_t j = 1; j < curve->y.size(); ++j) {
                const float currentX = pointX(j);
                const int32_t currentY = pointY(curve->y[j]);
                WalkLine(TNumber::TruncInt(previousX) + offset, previousY + offset,
                         TNumber::TruncInt(currentX), currentY, plot);
                previousX = currentX;
                previousY = currentY;
            }
        }
    }
}

void TMessageWindow_GameStats::RenderCurve(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Nothing is drawn until UpdateCurve has built the curves for the current statistic, for
    // example between Open and the first Update.
    if (curveDataID != curveDataIDBefore) {
        return;
    }
    TPlatform& platform = Platform();
    platform.SetColor(255, 255, 255);
    if (const auto background = GetSpriteFromRegistry("charts.bg")) {
        background->TileDraw(static_cast<float>(x + 2), static_cast<float>(y + 1), w - 3, h - 3, 1.0f);
    }
    // The curves' pixels change only with the curves (or the chart's box).
    const TRectangle box(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                         static_cast<float>(h));
    // The cache is rebuilt when it was invalidated by UpdateCurve or when the chart is drawn at a
    // different box.
    if (!_curvePixelsValid || _curvePixelsBox.GetX() != box.GetX() || _curvePixelsBox.GetY() != box.GetY() ||
        _curvePixelsBox.GetW() != box.GetW() || _curvePixelsBox.GetH() != box.GetH()) {
        buildCurvePixels(x, y, w, h);
    }
    // All shadows first, then every curve in its player's colour.
    for (const bool shadow : {true, false}) {
        for (size_t k = 0; k < _curvePixels.size(); ++k) {
            const auto& pixels = shadow ? _curvePixels[k].shadow : _curvePixels[k].colour;
            if (pixels.empty()) {
                continue;
            }
            if (shadow) {
                platform.SetColor(0, 0, 0);
            } else {
                const auto colors = playerColours();
                // Curve k belongs to player k + 1, so it takes that player's colour and falls back
                // to white when the player has none.
                const TColor* color = k + 1 < colors.size() ? colors[k + 1].get() : nullptr;
                platform.SetColor(color ? color->r : 255, color ? color->g : 255, color ? color->b : 255);
            }
            for (const auto& [px, py] : pixels) {
                platform.DrawRect(static_cast<float>(px), static_cast<float>(py), 1, 1);
            }
        }
    }
    platform.SetColor(255, 255, 255);
    // The overlay is drawn last, over the background and every curve.
    if (const auto overlay = GetSpriteFromRegistry("charts.overlay")) {
        overlay->DrawArea(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                          static_cast<float>(h));
    }
}
