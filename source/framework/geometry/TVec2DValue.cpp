/*
 * Assigning a shared vector copies its coordinates; null empties the value.
 */
#include "framework/geometry/TVec2DValue.h"

TVec2DValue& TVec2DValue::operator=(const std::shared_ptr<TVec2D>& vec) {
    if (vec) {
        Set(vec->x, vec->y);
    } else {
        Reset();
    }
    return *this;
}
