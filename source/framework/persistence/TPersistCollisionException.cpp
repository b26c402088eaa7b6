/*
 * Builds the error raised when one identifier would stand for two different objects; one helper
 * makes the message, so the base error's message and ToString give the same text.
 */
#include "framework/persistence/TPersistCollisionException.h"

#include <utility>

namespace {
std::string collisionText(const std::string& ref) {
    return "Persist Collision. Matching ref '" + ref + "' for different objects";
}
} // namespace

// collisionText reads ref before ref is moved into the member, because the base class is
// initialised before any member.
TPersistCollisionException::TPersistCollisionException(std::string ref, TObjectPtr obj1, TObjectPtr obj2)
    : TPersistException(collisionText(ref)), ref(std::move(ref)), obj1(std::move(obj1)),
      obj2(std::move(obj2)) {}

TPersistCollisionException TPersistCollisionException::CreateException(const std::string& ref,
                                                                       const TObjectPtr& obj1,
                                                                       const TObjectPtr& obj2) {
    return TPersistCollisionException(ref, obj1, obj2);
}

std::string TPersistCollisionException::ToString() const {
    return collisionText(ref);
}
