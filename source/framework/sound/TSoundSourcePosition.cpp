/*
 * Numbers each sound position from one shared counter and builds its GUID from those numbers.
 */
#include "framework/sound/TSoundSourcePosition.h"

ORBIVANE_DEFINE_CLASS(TSoundSourcePosition, [](TClassBuilder<TSoundSourcePosition>& c) {
    c.Field("ID", &TSoundSourcePosition::ID);
})

TSoundSourcePosition::TSoundSourcePosition() {
    // At INT32_MAX the counter wraps back to 1, so IDs stay positive but can repeat.
    _lastID = _lastID < INT32_MAX ? _lastID + 1 : 1;
    ID = _lastID;
}

std::string TSoundSourcePosition::GetGUID() const {
    return GetClassIdentifier() + "-" + std::to_string(ID);
}
