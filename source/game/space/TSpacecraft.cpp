#include "game/space/TSpacecraft.h"

#include "framework/base/TNumber.h"
#include "game/rules/TGame.h"
#include "game/space/TPlanet.h"
#include "game/space/TPlanetGrid.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/time/GameTime.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>
#include <limits>

ORBIVANE_DEFINE_CLASS(TSpacecraft, [](TClassBuilder<TSpacecraft>& c) {
    c.Field("ID", &TSpacecraft::ID);
    c.Field("ownerID", &TSpacecraft::ownerID);
    c.Field("sourcePlanetID", &TSpacecraft::sourcePlanetID);
    c.Field("targetPlanetID", &TSpacecraft::targetPlanetID);
    c.Field("lastPosition", &TSpacecraft::lastPosition);
    c.Field("position", &TSpacecraft::position);
    c.Field("speed", &TSpacecraft::speed);
    c.Field("sourcePosition", &TSpacecraft::sourcePosition);
    c.Field("targetPosition", &TSpacecraft::targetPosition);
})

namespace {
// A planet is far enough away to be skipped by the avoidance loop when the
// squared distance to its centre exceeds the square of its reach.
double farBound(int32_t size) {
    const double reach = TPlanetGrid::Reach(size);
    return reach * reach;
}
} // namespace

TSpacecraft::TSpacecraft() : ID(NextID(lastID)) {}

int32_t TSpacecraft::NextID(int32_t& counter) {
    counter = counter == std::numeric_limits<int32_t>::max() ? 1 : counter + 1;
    return counter;
}

void TSpacecraft::ArriveTarget() {
    targetPosition = nullptr;
    sourcePlanetID = 0;
    targetPlanetID = 0;
}

void TSpacecraft::Update() {
    if (!targetPosition || !position) {
        return;
    }
    const float remaining = position->DistanceTo(targetPosition.get());
    const int32_t dist = TNumber::TruncInt(remaining);
    if (dist > 0) {
        const float targetX = targetPosition->x;
        const float targetY = targetPosition->y;
        const float x = position->x;
        const float y = position->y;
        const float inverse = 1.0f / static_cast<float>(dist);
        float dirX = (targetX - x) * inverse;
        float dirY = (targetY - y) * inverse;
        float avoidX = 0.0f;
        float avoidY = 0.0f;
        int32_t near = 0;
        const float flyBy = static_cast<float>(approachDistanceFlyBy);
        const bool ship = IsShip();

        // The planets near the craft, in array order: all of them, or those
        // the space's planet index names while the space moves its crafts.
        const auto visit = [&](TPlanet* planet) {
            if (!planet || !planet->position) {
                return;
            }
            const float planetX = planet->position->x;
            const float planetY = planet->position->y;
            if (planetX == targetX && planetY == targetY) {
                return;
            }
            const float awayX = x - planetX;
            const float awayY = y - planetY;
            const float squared = awayX * awayX + awayY * awayY;
            if (static_cast<double>(squared) > farBound(planet->size)) {
                return;
            }
            const float centre = std::sqrt(squared);
            const float gap = centre - static_cast<float>(planet->size);
            if (flyBy > gap && planet->ownerID != ownerID && ship) {
                planet->OnShipFlyBy(ID, ownerID, static_cast<TShip*>(this));
            }
            if (gap < 3.0f) {
                near += 1;
                float pushX = awayX;
                float pushY = awayY;
                float factor = 0.0f;
                if (gap < 0.0001f) {
                    factor = 0.4f;
                    // A planet whose centre lies on the straight course
                    // would push straight back and trap the craft at its
                    // edge: push to the left of the course instead.
                    const float cross = dirX * awayY - dirY * awayX;
                    if (std::fabs(cross) < 0.001f * centre) {
                        pushX = -dirY * centre;
                        pushY = dirX * centre;
                    }
                } else {
                    factor = TNumber::NarrowFloat(0.00004 / static_cast<double>(gap));
                }
                avoidX += pushX * factor;
                avoidY += pushY * factor;
            }
        };
        if (TSpace* space = Space()) {
            thread_local std::vector<int32_t> nearby;
            if (space->PlanetGrid().Query(x, y, nearby)) {
                for (const int32_t index : nearby) {
                    visit(space->planets[static_cast<size_t>(index)].get());
                }
            } else {
                for (const auto& entry : space->planets) {
                    visit(entry.get());
                }
            }
        }

        const float weight = static_cast<float>(std::max(1, 4 * near));
        dirX = dirX * weight + avoidX;
        dirY = dirY * weight + avoidY;
        const float length = std::sqrt(dirX * dirX + dirY * dirY);
        if (length != 0.0f) {
            dirX /= length;
            dirY /= length;
        }
        const float delta = GetGameDeltaTime();
        if (remaining <= speed * delta) {
            // The last step would reach or pass the target: land on it
            // instead of overshooting (a craft could otherwise swing around
            // its target for ever).
            position->SetXY(targetX, targetY);
        } else {
            position->x += dirX * speed * delta;
            position->y += dirY * speed * delta;
        }
    }

    const int32_t after = TNumber::TruncInt(position->DistanceTo(targetPosition.get()));
    if (after < approachDistanceTarget) {
        ApproachTarget();
    }
    if (after <= 0 && targetPosition) {
        ArriveTarget();
    }
}

void TSpacecraft::Render(float ox, float oy) {
    if (!position) {
        return;
    }
    TPlatform& platform = Platform();
    const auto& colors = Game().playerColors;
    if (ownerID >= 0 && static_cast<size_t>(ownerID) < colors.size() &&
        colors[static_cast<size_t>(ownerID)]) {
        const auto& color = colors[static_cast<size_t>(ownerID)];
        platform.SetColor(color->r, color->g, color->b);
    }
    platform.DrawRect(static_cast<float>(position->GetIntX()) + ox,
                      static_cast<float>(position->GetIntY()) + oy, 1.0f, 1.0f);
    lastPosition = position->Copy();
    platform.SetColor(255, 255, 255);
}
