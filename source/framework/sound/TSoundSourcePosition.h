#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/geometry/TVec3D.h"

#include <cstdint>
#include <string>

// Anything with a place where sound is made or heard.
class TSoundSourcePosition : public TObject {
    ORBIVANE_CLASS(TSoundSourcePosition, TObject)
public:
    TSoundSourcePosition();

    // From a class-wide counter: the first object gets 1.
    int32_t ID = 0;

    virtual TVec3D GetCenter() const = 0;
    virtual bool IsMovable() const = 0;
    virtual std::string GetClassIdentifier() const = 0;
    // Class identifier, "-", ID.
    virtual std::string GetGUID() const;

    static inline int32_t _lastID = 0;
};
