/*
 * Keeps tooltips in a map keyed by the lower-cased name, so Add and Get match names regardless of
 * letter case. Update and Render go to every non-null entry in ascending key order.
 */
#include "framework/gui/TTooltipBaseGroup.h"

#include "framework/base/TTextCase.h"
#include "framework/gui/TTooltipBase.h"

#include <vector>

ORBIVANE_DEFINE_CLASS(TTooltipBaseGroup, [](TClassBuilder<TTooltipBaseGroup>&) {})

void TTooltipBaseGroup::Add(const std::string& key, const std::shared_ptr<TTooltipBase>& tooltip) {
    // A second Add under a name that differs only in letter case replaces the earlier tooltip.
    entries[TTextCase::Lower(key)] = tooltip;
}

std::shared_ptr<TTooltipBase> TTooltipBaseGroup::Get(const std::string& key) const {
    const auto found = entries.find(TTextCase::Lower(key));
    return found == entries.end() ? nullptr : found->second;
}

void TTooltipBaseGroup::Update() {
    // Updates run over a copy of the pointers, so a tooltip's Update may change entries without
    // invalidating the loop, and each tooltip stays alive until its call returns.
    std::vector<std::shared_ptr<TTooltipBase>> snapshot;
    for (const auto& [key, tooltip] : entries) {
        snapshot.push_back(tooltip);
    }
    for (const auto& tooltip : snapshot) {
        if (tooltip) {
            tooltip->Update();
        }
    }
}

void TTooltipBaseGroup::Render(float x, float y) {
    for (const auto& [key, tooltip] : entries) {
        if (tooltip) {
            tooltip->Render(x, y);
        }
    }
}
