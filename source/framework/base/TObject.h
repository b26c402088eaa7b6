#pragma once

#include <memory>
#include <string>

class TClassInfo;

// The common root of every game and framework class. Objects are shared:
// owners hold std::shared_ptr, links back to a parent or to an object owned
// elsewhere are std::weak_ptr or plain observers, so graphs never leak.
// Every class describes itself once (name, base, fields, listener methods)
// with ORBIVANE_CLASS in its header and ORBIVANE_DEFINE_CLASS in its source;
// the description is what the persistence format and the event bus look up
// by name.
class TObject : public std::enable_shared_from_this<TObject> {
public:
    virtual ~TObject() = default;

    // The description of the root class.
    static const TClassInfo& StaticClass();
    // The description of the object's actual class.
    virtual const TClassInfo& GetClassInfo() const;
    // The object's text form; the class name unless a class says otherwise.
    virtual std::string ToString() const;
    // True when the object's class is `info` or derives from it.
    bool IsA(const TClassInfo& info) const;
};

using TObjectPtr = std::shared_ptr<TObject>;

// Shared pointer of another type to the same object, or null when the
// object is of another class (a checked downcast).
template <class T>
std::shared_ptr<T> ObjectAs(const std::shared_ptr<TObject>& object) {
    return std::dynamic_pointer_cast<T>(object);
}
