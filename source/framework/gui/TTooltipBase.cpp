#include "framework/gui/TTooltipBase.h"

#include "framework/geometry/TRectangle.h"

ORBIVANE_DEFINE_CLASS(TTooltipBase, [](TClassBuilder<TTooltipBase>& c) {
    c.Field("parentArea", &TTooltipBase::parentArea);
    c.Field("_options", &TTooltipBase::_options);
})

void TTooltipBase::SetOption(int32_t option, bool enable) {
    if (enable) {
        _options |= option;
    } else {
        _options &= ~option;
    }
}

void TTooltipBase::Render(float, float) {}

void TTooltipBase::Update() {}
