#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

// The saturation curves of the game (class functions only). They are the
// same curves as the framework's THelper offers; the match uses
// LogisticalInfluence_Euler for the research a planet earns per tick.
// Arguments and results are single precision; the inner arithmetic is done
// in double where the curve says so.
class Helper : public TObject {
    ORBIVANE_CLASS(Helper, TObject)
public:
    // limit / (1 + (limit / start - 1) * e^(-rate * limit * t)): logistic
    // growth from `start` at t = 0 towards `limit`.
    static float logisticFunction(float t, float limit, float rate, float start);
    // 1 - 1 / (1 + 998.9999389648438 * e^(-100 * a * b)).
    static float LogisticalInfluence(float a, float b);
    // 1 - (wobble * |0.01 * sin(155 * a degrees)| + e^(-b * a)).
    static float LogisticalInfluence_Euler(float a, float b, float wobble);
    // min(1, max(0, tanh(2.5 * b * a) + wobble * |0.03 * sin(95 * a degrees)|)).
    static float LogisticalInfluence_Tangens(float a, float b, float wobble);
};
