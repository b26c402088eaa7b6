#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class TBackgroundStar;

// The twinkling star field behind the menus: 150 stars spread over the
// graphics area (10 pixels from its edges), at depths from -0.55 to -1.0.
// Making a panel draws from the seeded generator: for each star its own
// values, then x, y and the depth, in that order.
class TBackgroundStarsPanel : public TObject {
    ORBIVANE_CLASS(TBackgroundStarsPanel, TObject)
public:
    TBackgroundStarsPanel();

    virtual void Update();
    virtual void Render();

    static constexpr int32_t STAR_COUNT = 150;

    std::vector<std::shared_ptr<TBackgroundStar>> stars;
};
