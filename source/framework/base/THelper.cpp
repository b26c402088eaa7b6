/*
 * Stateless game helpers: a half-open box test, an interval overlap test, tweening between two
 * optional vectors and several saturation curves. Each curve computes its exponent or angle in
 * single precision and the rest in double. It then returns the result through
 * TNumber::NarrowFloat, so values too large for a float follow one fixed rounding rule.
 */
#include "framework/base/THelper.h"

#include "framework/base/MathHelper.h"
#include "framework/base/TNumber.h"
#include "framework/geometry/TVec2D.h"

#include <algorithm>
#include <cmath>

namespace {
// Degrees to radians: one double constant, the same in every curve.
constexpr double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;
} // namespace

// For example, x = 2147483646 and w = 5 would overflow in 32 bits; in 64 bits the bound is
// 2147483651.
bool THelper::IsIn(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h) {
    // In 64 bits so that x + w cannot overflow.
    return x <= px && static_cast<int64_t>(px) < static_cast<int64_t>(x) + w && y <= py &&
           static_cast<int64_t>(py) < static_cast<int64_t>(y) + h;
}

bool THelper::DoMeet(float a1, float a2, float b1, float b2) {
    // Two intervals overlap when the later start is not past the earlier end: (1, 3) and (3, 5)
    // give max(1, 3) = 3 <= min(3, 5) = 3, so true.
    return std::max(std::min(a1, a2), std::min(b1, b2)) <= std::min(std::max(a1, a2), std::max(b1, b2));
}

std::shared_ptr<TVec2D> THelper::GetTweenedPoint(const TVec2D* current, const TVec2D* old, float t,
                                                 bool steady) {
    if (!current && !old) {
        return std::make_shared<TVec2D>();
    }
    // With one vector missing, `from` and `to` both refer to the one that is present.
    const TVec2D& to = current ? *current : *old;
    const TVec2D& from = old ? *old : *current;
    if (steady) {
        return std::make_shared<TVec2D>(MathHelper::SteadyTween(from.x, to.x, t),
                                        MathHelper::SteadyTween(from.y, to.y, t));
    }
    return std::make_shared<TVec2D>(MathHelper::Tween(from.x, to.x, t), MathHelper::Tween(from.y, to.y, t));
}

float THelper::logisticFunction(float t, float limit, float rate, float start) {
    // The exponent's product and the start term in single precision, the rest in double.
    const float exponent = rate * limit * t;
    // Example: limit 10, start 1 gives startTerm 9, so at t = 0 the result is 10 / (1 + 9) = 1,
    // the start value.
    const float startTerm = limit / start - 1.0f;
    const double result = static_cast<double>(limit) /
                          (1.0 + static_cast<double>(startTerm) * std::exp(-static_cast<double>(exponent)));
    return TNumber::NarrowFloat(result);
}

float THelper::LogisticalInfluence(float a, float b) {
    // At a * b = 0 the exponential is 1 and the result is 1 - 1 / 1000, about 0.999.
    const float exponent = 100.0f * a * b;
    return TNumber::NarrowFloat(1.0 -
                                1.0 / (1.0 + 998.9999389648438 * std::exp(-static_cast<double>(exponent))));
}

float THelper::LogisticalInfluence_Euler(float a, float b, float wobble) {
    const float decay = b * a;
    const float angle = 155.0f * a;
    // The angle is in degrees and is converted to radians for std::sin.
    const double sine = std::sin(static_cast<double>(angle) * DEGREES_TO_RADIANS);
    const double inner =
        static_cast<double>(wobble) * std::fabs(0.01 * sine) + std::exp(-static_cast<double>(decay));
    return TNumber::NarrowFloat(1.0 - inner);
}

float THelper::LogisticalInfluence_Tangens(float a, float b, float wobble) {
    const float growth = 2.5f * b * a;
    const float angle = 95.0f * a;
    const double sine = std::sin(static_cast<double>(angle) * DEGREES_TO_RADIANS);
    const double value =
        std::tanh(static_cast<double>(growth)) + static_cast<double>(wobble) * std::fabs(0.03 * sine);
    // The clamp keeps the wobble from pushing the result above 1.
    return TNumber::NarrowFloat(std::min(1.0, std::max(0.0, value)));
}
