/*
 * Gives each new entity the next number of the shared counter and a GUID made from it, and
 * regenerates GUIDs left empty.
 */
#include "framework/entities/TEntityBase.h"

#include <limits>

ORBIVANE_DEFINE_CLASS(TEntityBase, [](TClassBuilder<TEntityBase>& c) {
    c.Field("id", &TEntityBase::id);
    c.Field("GUID", &TEntityBase::GUID);
})

TEntityBase::TEntityBase() {
    LastID = LastID == std::numeric_limits<int32_t>::max() ? 1 : LastID + 1;
    id = LastID;
    // Built directly: during construction a virtual GenerateGUID call would not reach subclasses.
    GUID = "entitybase-" + std::to_string(id);
}

std::string TEntityBase::GetGUID() {
    if (GUID.empty()) {
        GUID = GenerateGUID();
    }
    return GUID;
}

void TEntityBase::SetGUID(const std::string& text) {
    GUID = text.empty() ? GenerateGUID() : text;
}

std::string TEntityBase::GenerateGUID() const {
    return "entitybase-" + std::to_string(id);
}
