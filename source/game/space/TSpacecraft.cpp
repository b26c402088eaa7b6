#include "game/space/TSpacecraft.h"

#include "framework/base/TNumber.h"
#include "game/rules/TMatch.h"
#include "game/space/TPlanet.h"
#include "game/space/TPlanetGrid.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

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
// The distance between two points as TVec2D::DistanceTo computes it.
float distance(const TVec2D& from, const TVec2D& to) {
    const float dx = from.x - to.x;
    const float dy = from.y - to.y;
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

void TSpacecraft::SetLaunchPosition(float x, float y) {
    position.Emplace(x, y);
    sourcePosition.Set(x, y);
}

void TSpacecraft::ArriveTarget(TMatch& /*match*/) {
    targetPosition = nullptr;
    sourcePlanetID = 0;
    targetPlanetID = 0;
}

void TSpacecraft::Update(TMatch& match) {
    if (!targetPosition || !position) {
        return;
    }
    const float remaining = distance(*position, *targetPosition);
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

        // One planet near the craft (at planetX, planetY, with the square of
        // its reach); the planets are visited in array order.
        const auto visit = [&](TPlanet* planet, float planetX, float planetY, double farBound) {
            const float awayX = x - planetX;
            const float awayY = y - planetY;
            const float squared = awayX * awayX + awayY * awayY;
            if (static_cast<double>(squared) > farBound) {
                return;
            }
            if (!planet || (planetX == targetX && planetY == targetY)) {
                return;
            }
            const float centre = std::sqrt(squared);
            const float gap = centre - static_cast<float>(planet->size);
            if (flyBy > gap && planet->ownerID != ownerID && ship) {
                planet->OnShipFlyBy(match, ID, ownerID, static_cast<TShip*>(this));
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
        if (TSpace* space = match.space.get()) {
            // The planets the space's index names while it moves its crafts
            // (those of the craft's cell merged with those looked at from
            // everywhere), otherwise all of them.
            const auto& planets = space->planets;
            const auto visitEntry = [&](const TPlanetGrid::Entry& entry) {
                visit(planets[static_cast<size_t>(entry.index)].get(), entry.x, entry.y, entry.farBound);
            };
            std::span<const TPlanetGrid::Entry> cell;
            std::span<const TPlanetGrid::Entry> always;
            if (space->PlanetGrid().Near(x, y, cell, always)) {
                size_t a = 0;
                for (const TPlanetGrid::Entry& entry : cell) {
                    while (a < always.size() && always[a].index < entry.index) {
                        visitEntry(always[a++]);
                    }
                    visitEntry(entry);
                }
                while (a < always.size()) {
                    visitEntry(always[a++]);
                }
            } else {
                for (const auto& planet : planets) {
                    if (planet && planet->position) {
                        visit(planet.get(), planet->position->x, planet->position->y,
                              TPlanetGrid::FarBound(planet->size));
                    }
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
        // Reached only now: a planet that fired at the ship as it passed may
        // have moved its position out of place, to share it with the missile.
        TVec2D& here = *position;
        const float delta = match.clock.Delta();
        if (remaining <= speed * delta) {
            // The last step would reach or pass the target: land on it
            // instead of overshooting (a craft could otherwise swing around
            // its target for ever).
            here.SetXY(targetX, targetY);
        } else {
            here.x += dirX * speed * delta;
            here.y += dirY * speed * delta;
        }
    }

    // The distance left, truncated, decides approach (below
    // approachDistanceTarget) and arrival (0).
    if (!targetPosition) {
        // Lost during the step (no target counts as distance 0).
        ApproachTarget(match);
        return;
    }
    const float dx = position->x - targetPosition->x;
    const float dy = position->y - targetPosition->y;
    const Nearness nearness = NearnessOf(dx * dx + dy * dy, approachDistanceTarget);
    if (nearness.approaching) {
        ApproachTarget(match);
    }
    if (nearness.arrived && targetPosition) {
        ArriveTarget(match);
    }
}

TSpacecraft::Nearness TSpacecraft::NearnessOf(float squared, int32_t approach) {
    Nearness nearness;
    if (approach >= 1 && approach <= 4096) {
        const float limit = static_cast<float>(approach) * static_cast<float>(approach);
        if (squared >= limit) {
            return nearness;
        }
    }
    const int32_t after = TNumber::TruncInt(std::sqrt(squared));
    nearness.approaching = after < approach;
    nearness.arrived = after <= 0;
    return nearness;
}

void TSpacecraft::RememberDrawnPosition() const {
    if (!position) {
        return;
    }
    lastPosition.Set(position->x, position->y);
}
