/*
 * Offers the framework's saturation curves on the game side: each class function passes its
 * arguments unchanged to the THelper function of the same name and returns that result.
 */
#include "game/players/Helper.h"

#include "framework/base/THelper.h"

// The class is registered with no members, so it holds no state.
ORBIVANE_DEFINE_CLASS(Helper, NoMembers<Helper>)

float Helper::logisticFunction(float t, float limit, float rate, float start) {
    return THelper::logisticFunction(t, limit, rate, start);
}

float Helper::LogisticalInfluence(float a, float b) {
    return THelper::LogisticalInfluence(a, b);
}

float Helper::LogisticalInfluence_Euler(float a, float b, float wobble) {
    return THelper::LogisticalInfluence_Euler(a, b, wobble);
}

float Helper::LogisticalInfluence_Tangens(float a, float b, float wobble) {
    return THelper::LogisticalInfluence_Tangens(a, b, wobble);
}
