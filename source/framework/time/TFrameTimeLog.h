#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <string>
#include <vector>

// The frame times of the running game, summed up once a period (a minute in
// the game): frames drawn, median, 99th percentile and longest frame.
// A frame's time is the wall time from the start of the frame before it to
// its own start, so a slow update between two frames counts too. The
// samples of one period are kept in one buffer that is emptied, never
// freed, at the end of the period: memory does not grow with the run.
class TFrameTimeLog : public TObject {
    ORBIVANE_CLASS(TFrameTimeLog, TObject)
public:
    struct Summary {
        int64_t frames = 0;
        // The time the frames cover (the sum of their times).
        double seconds = 0.0;
        // Median, 99th percentile and longest frame time.
        double medianMs = 0.0, p99Ms = 0.0, maxMs = 0.0;
    };

    // A frame starts at `nowMicros` (a steady clock). True when the period
    // ended with this frame: `TakeSummary` then sums it up.
    bool FrameStarted(int64_t nowMicros);
    // The summary of the samples gathered since the last one (all zero when
    // there are none); the buffer is emptied.
    Summary TakeSummary();
    // "Frames: N in the last S s, median X ms, p99 Y ms, max Z ms".
    static std::string Describe(const Summary& summary);
    // Nearest-rank percentile (0 to 100) of sorted samples; 0 for none.
    static double Percentile(const std::vector<float>& sorted, double percent);

    int64_t periodMicros = 60LL * 1000 * 1000;
    // Start of the running period and of the last frame (-1: none yet).
    int64_t periodStart = -1;
    int64_t lastFrame = -1;
    // Frame times of the running period in milliseconds.
    std::vector<float> samples;
};
