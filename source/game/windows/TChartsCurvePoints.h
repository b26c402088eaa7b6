#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <vector>

// One curve of the statistics chart: x is the snapshot index, y the
// statistic's value in that snapshot.
class TChartsCurvePoints : public TObject {
    ORBIVANE_CLASS(TChartsCurvePoints, TObject)
public:
    std::vector<int32_t> x;
    std::vector<int32_t> y;
};
