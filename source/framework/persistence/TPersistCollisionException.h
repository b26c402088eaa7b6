#pragma once

#include "framework/base/TObject.h"
#include "framework/persistence/TPersistException.h"

#include <string>

// Raised while writing when one identifier would stand for two different
// objects; the write is abandoned.
class TPersistCollisionException : public TPersistException {
public:
    TPersistCollisionException(std::string ref, TObjectPtr obj1, TObjectPtr obj2);

    // A new exception for the identifier and the two objects.
    static TPersistCollisionException CreateException(const std::string& ref, const TObjectPtr& obj1,
                                                      const TObjectPtr& obj2);
    // "Persist Collision. Matching ref '<ref>' for different objects".
    std::string ToString() const;

    std::string ref;
    TObjectPtr obj1;
    TObjectPtr obj2;
};
