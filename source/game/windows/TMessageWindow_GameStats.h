#pragma once

#include "game/windows/TMessageWindow.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TGameColor;

class TChartsCurvePoints;
class TGameStats;

// "Game Progress - Statistics": one player's figures as a small table (a
// click on a label charts that statistic) and the history of the charted
// statistic for every player as a line chart. Player buttons choose whose
// table is shown; clicking the shown player again cycles through all
// players every 5 seconds.
class TMessageWindow_GameStats : public TMessageWindow {
    ORBIVANE_CLASS(TMessageWindow_GameStats, TMessageWindow)
public:
    TMessageWindow_GameStats();

    void Destroy() override;
    void Open() override;
    void Close() override;
    int32_t Update() override;
    void Render(float x, float y) override;
    // Builds the curves of the charted statistic from the players' archives
    // when it changed since the last build.
    virtual void UpdateCurve();
    // Background, the curves' shadow and colour passes, the overlay frame.
    virtual void RenderCurve(int32_t x, int32_t y, int32_t w, int32_t h);

    // The rectangle of player button i (1 to 6): two columns of three.
    TRectangle PlayerButtonRect(int32_t i) const;
    // Draws a line of 1 x 1 rectangles from (x1, y1) to (x2, y2), both ends
    // included, stepping along the longer axis.
    static void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    int32_t playerID = 1;
    int32_t playerIDAuto = 0;
    std::shared_ptr<TGameGUIButton> buttonDone;
    std::vector<std::shared_ptr<TChartsCurvePoints>> curvePoints;
    int32_t curvePointsYMax = 0;
    int32_t curveDataID = 0;
    int32_t curveDataIDBefore = -1;
    int32_t exitOnclose = 0;
    int32_t startY = 0;
    int32_t col1 = 0, col2 = 0, col3 = 0, col4 = 0;
    int32_t row1 = 0, row2 = 0, row3 = 0, row4 = 0;

    static constexpr int32_t PLAYER_BUTTONS = 6;
    static constexpr int32_t CYCLE_MS = 5000;

private:
    int32_t playerCount() const;
    // The colours of the match's players by ID (none without a match).
    std::vector<std::shared_ptr<TGameColor>> playerColours() const;
    // The statistics of the shown player (zeros without an archive).
    std::shared_ptr<TGameStats> shownStats() const;
    void updatePlayerButtons();
    void updateTableCells();
    void renderTable() const;
    void renderPlayerButtons() const;
    // The pixels of every curve's shadow and colour pass in the box.
    void buildCurvePixels(int32_t x, int32_t y, int32_t w, int32_t h);

    struct CurvePixels {
        std::vector<std::pair<int32_t, int32_t>> shadow;
        std::vector<std::pair<int32_t, int32_t>> colour;
    };
    std::vector<CurvePixels> _curvePixels;
    TRectangle _curvePixelsBox;
    bool _curvePixelsValid = false;
};
