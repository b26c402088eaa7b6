/*
 * Collects per-frame times and reduces them to a summary once per period. FrameStarted runs at the
 * start of each frame. It stores the gap since the previous frame in milliseconds and reports when
 * the period has run out. The caller then calls TakeSummary, which sorts the samples, reads the
 * median, p99 and longest frame, sums the covered time and empties the buffer. Describe formats
 * that summary.
 */
#include "framework/time/TFrameTimeLog.h"

#include "framework/base/TNumber.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TFrameTimeLog, [](TClassBuilder<TFrameTimeLog>& c) {
    c.Field("periodMicros", &TFrameTimeLog::periodMicros);
    c.Field("periodStart", &TFrameTimeLog::periodStart);
    c.Field("lastFrame", &TFrameTimeLog::lastFrame);
})

bool TFrameTimeLog::FrameStarted(int64_t nowMicros) {
    // The first frame only sets both starts, because there is no earlier frame to measure a gap
    // from.
    if (lastFrame < 0) {
        lastFrame = nowMicros;
        periodStart = nowMicros;
        return false;
    }
    // Example: a gap of 16667 µs is stored as 16.667 ms.
    samples.push_back(TNumber::NarrowFloat(static_cast<double>(nowMicros - lastFrame) / 1000.0));
    lastFrame = nowMicros;
    if (nowMicros - periodStart < periodMicros) {
        return false;
    }
    // The next period is measured from the frame that ended this one.
    periodStart = nowMicros;
    return true;
}

double TFrameTimeLog::Percentile(const std::vector<float>& sorted, double percent) {
    if (sorted.empty()) {
        return 0.0;
    }
    // Nearest rank: the smallest sample with at least `percent` of all at or below it.
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(sorted.size()));
    // Example with 10 samples: p99 gives rank ceil(9.9) = 10 and index 9, the largest sample. The
    // median gives rank 5 and index 4. A percent of 0 gives rank 0, which is clamped to index 0.
    const int64_t index = std::max<int64_t>(TNumber::TruncLong(rank) - 1, 0);
    return static_cast<double>(
        sorted[static_cast<size_t>(std::min<int64_t>(index, static_cast<int64_t>(sorted.size()) - 1))]);
}

TFrameTimeLog::Summary TFrameTimeLog::TakeSummary() {
    Summary summary;
    if (samples.empty()) {
        return summary;
    }
    // Percentile indexes by rank and back() is taken as the longest frame, so both need the
    // samples sorted first.
    std::sort(samples.begin(), samples.end());
    summary.frames = static_cast<int64_t>(samples.size());
    summary.medianMs = Percentile(samples, 50.0);
    summary.p99Ms = Percentile(samples, 99.0);
    summary.maxMs = static_cast<double>(samples.back());
    double sum = 0.0;
    for (const float sample : samples) {
        sum += static_cast<double>(sample);
    }
    // The sum is in milliseconds, so dividing by 1000 gives seconds.
    summary.seconds = sum / 1000.0;
    samples.clear();
    return summary;
}

std::string TFrameTimeLog::Describe(const Summary& summary) {
    return "Frames: " + std::to_string(summary.frames) + " in the last " +
           TNumber::Format("%.0f", summary.seconds) + " s, median " +
           TNumber::Format("%.2f", summary.medianMs) + " ms, p99 " + TNumber::Format("%.2f", summary.p99Ms) +
           " ms, max " + TNumber::Format("%.2f", summary.maxMs) + " ms";
}
