/*
 * Turns member pointers into the field and method descriptions of a TClassInfo, so generic code
 * can read and write any registered object through the getter and setter functions stored there.
 * Field inspects the member type at compile time and picks exactly one describer, in this order:
 * maps, lists, weak links, object holders, vectors, and finally single values. Each describer
 * stores a kind, a declared type name, the class of the objects where there is one, and lambdas
 * that convert between the member and the neutral TMapValue, TArrayValue or scalar forms. The
 * object, array, map and list setters check the class of every object and return false without
 * touching the member when anything does not fit. DescribeClass and the macros build each class's
 * description on first use and register it before describing its members.
 */
#pragma once

#include "framework/base/TClassInfo.h"
#include "framework/base/TClassRegistry.h"
#include "framework/base/TNumber.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Only named inside the std::shared_ptr of the Method signature, so a declaration is enough here.
class TEventBase;

// A member type that stands for an object field without being a
// std::shared_ptr (a vector held in place, say): it names the class of its
// object `Element`, gives the object to write with `ToObject(owner)`, the
// owner being the object it is a member of (null for none), and takes an
// object read with `=` (null for none).
template <class T>
concept ObjectHolder = requires(const T& held, T& target, const TObject& owner,
                                const std::shared_ptr<typename T::Element>& value) {
    { held.ToObject(owner) } -> std::convertible_to<std::shared_ptr<TObject>>;
    target = value;
};

// Fills the description of class C next to its definition:
//
//     ORBIVANE_DEFINE_CLASS(TPlanet, [](TClassBuilder<TPlanet>& c) {
//         c.Field("ID", &TPlanet::ID);
//         c.Field("population", &TPlanet::population);
//         c.Method("onSomething", &TPlanet::onSomething);
//     })
//
// Field kinds and declared type names follow from the member types:
// uint8_t Byte, uint16_t Short, int32_t Int, int64_t Long, float Float,
// double Double, std::string String, std::shared_ptr<T> the class T, and
// std::vector of any of these an array ("Int[]", "TPlayer[]"), std::map from
// int32_t to std::shared_ptr<T> or std::string (or a container with the
// same interface) an integer map ("TIntMap"),
// std::map from std::string to either a text map ("TStringMap"), std::map
// from std::shared_ptr<K> to either an object map ("TMap", as a record's
// entries), std::list of std::shared_ptr<T> a list ("TList"). A
// std::weak_ptr<T> (a link back to an owner) is an object field of class T
// that does not keep its value alive. A member that holds an object in
// another way (see ObjectHolder) is an object field of its Element class.
template <class C>
class TClassBuilder {
public:
    // Holds the description by reference. The builder must not outlive it, and every call appends
    // to it directly.
    explicit TClassBuilder(TClassInfo& info) : info(info) {}

    // Appends one field description in call order, with its kind and its conversion functions
    // chosen by describe from M alone.
    template <class M>
    TClassBuilder& Field(const char* name, M C::*member, uint32_t flags = 0) {
        TFieldInfo field;
        field.name = name;
        field.flags = flags;
        describe<M>(field, member);
        info.fields.push_back(std::move(field));
        return *this;
    }

    // An object field of any class, written with `typeName` as its declared
    // type: a record of a class another library registers, or none (the
    // HUD in a savegame of the simulation).
    TClassBuilder& OpaqueField(const char* name, std::shared_ptr<TObject> C::*member, const char* typeName,
                               uint32_t flags = 0) {
        // Goes through Field as an ordinary object field of TObject, then overwrites the declared
        // type name on the entry Field has just appended at the back.
        Field(name, member, flags);
        info.fields.back().typeName = typeName;
        return *this;
    }

    TClassBuilder& Method(const char* name, int (C::*method)(const std::shared_ptr<TEventBase>&)) {
        // The wrapper casts the object to C without checking, so it must only be called on objects
        // of this class or a subclass.
        info.methods.push_back({name, [method](TObject& object, const std::shared_ptr<TEventBase>& event) {
                                    return (static_cast<C&>(object).*method)(event);
                                }});
        return *this;
    }

    TClassBuilder& TextHooks(std::string (C::*serialize)() const,
                             void (C::*deserialize)(const std::string&)) {
        // Both hooks are stored as a pair; a second TextHooks call replaces the first.
        info.serializeToString = [serialize](const TObject& o) {
            return (static_cast<const C&>(o).*serialize)();
        };
        info.deserializeFromString = [deserialize](TObject& o, const std::string& text) {
            (static_cast<C&>(o).*deserialize)(text);
        };
        return *this;
    }

private:
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
        using Element = T;
    };
    template <class T>
    struct IsVector : std::false_type {};
    template <class T>
    struct IsVector<std::vector<T>> : std::true_type {
        using Element = T;
    };

    template <class T>
    struct IsList : std::false_type {};
    template <class T>
    struct IsList<std::list<T>> : std::true_type {
        using Element = T;
    };
    template <class T>
    struct IsWeakPtr : std::false_type {};
    template <class T>
    struct IsWeakPtr<std::weak_ptr<T>> : std::true_type {
        using Element = T;
    };

    template <class T>
    struct IsMap : std::false_type {};
    // std::map, or a container with the same interface (key_type, mapped_type,
    // ordered iteration over key/value pairs, operator[]).
    template <class T>
    requires requires {
        typename T::key_type;
        typename T::mapped_type;
    }
    // Any type with key_type and mapped_type matches. describe tests this before every other kind,
    // so such a type is always described as a map.
    struct IsMap<T> : std::true_type {
        using Key = typename T::key_type;
        using Value = typename T::mapped_type;
    };

    // The integer widths a field can have. Other integer types, such as int16_t or uint32_t, fail
    // the static_assert in scalarKind.
    template <class T>
    static constexpr bool isInteger = std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t> ||
                                      std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>;

    // Maps a single value type to its field kind. Any other type must be a std::shared_ptr, which
    // is an object field, or compilation stops.
    template <class T>
    static EFieldKind scalarKind() {
        if constexpr (std::is_same_v<T, uint8_t>) {
            return EFieldKind::Byte;
        } else if constexpr (std::is_same_v<T, uint16_t>) {
            return EFieldKind::Short;
        } else if constexpr (std::is_same_v<T, int32_t>) {
            return EFieldKind::Int;
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return EFieldKind::Long;
        } else if constexpr (std::is_same_v<T, float>) {
            return EFieldKind::Float;
        } else if constexpr (std::is_same_v<T, double>) {
            return EFieldKind::Double;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return EFieldKind::String;
        } else {
            static_assert(IsSharedPtr<T>::value, "unsupported field type");
            return EFieldKind::Object;
        }
    }

    template <class T>
    static std::string scalarTypeName() {
        if constexpr (IsSharedPtr<T>::value) {
            return IsSharedPtr<T>::Element::StaticClass().name;
        } else {
            // Indexed by the kind's numeric value, so the names are right only while EFieldKind
            // numbers Byte through String as 0 to 6 in this order.
            static const char* const names[] = {"Byte", "Short", "Int", "Long", "Float", "Double", "String"};
            return names[static_cast<int>(scalarKind<T>())];
        }
    }

    template <class T>
    static T toReal(double value) {
        if constexpr (std::is_same_v<T, float>) {
            return TNumber::NarrowFloat(value);
        } else {
            return value;
        }
    }

    template <class M>
    void describeMap(TFieldInfo& field, M C::*member) {
        using K = typename IsMap<M>::Key;
        using V = typename IsMap<M>::Value;
        // Keys may be int32_t, text or objects, and values text or objects. Any other combination
        // stops compilation.
        static_assert(std::is_same_v<K, int32_t> || std::is_same_v<K, std::string> || IsSharedPtr<K>::value,
                      "unsupported map key");
        static_assert(std::is_same_v<V, std::string> || IsSharedPtr<V>::value, "unsupported map value");
        constexpr bool textKeys = std::is_same_v<K, std::string>;
        constexpr bool objectKeys = IsSharedPtr<K>::value;
        constexpr EFieldKind valueKind =
            std::is_same_v<V, std::string> ? EFieldKind::String : EFieldKind::Object;
        field.kind = EFieldKind::Map;
        // Object keys give "TMap", text keys "TStringMap", and integer keys "TIntMap", whatever
        // the value type is.
        field.typeName = objectKeys ? "TMap" : (textKeys ? "TStringMap" : "TIntMap");
        if constexpr (IsSharedPtr<V>::value) {
            field.valueClass = &IsSharedPtr<V>::Element::StaticClass();
        }
        if constexpr (objectKeys) {
            field.keyClass = &IsSharedPtr<K>::Element::StaticClass();
        }
        // Keys and values go into parallel vectors in iteration order, so entry i of the keys
        // belongs to entry i of the values.
        field.getMap = [member](const TObject& o) {
            TMapValue map;
            map.textKeys = textKeys;
            map.objectKeys = objectKeys;
            map.valueKind = valueKind;
            for (const auto& [key, value] : static_cast<const C&>(o).*member) {
                if constexpr (objectKeys) {
                    map.keyObjects.push_back(key);
                } else if constexpr (textKeys) {
                    map.keyTexts.push_back(key);
                } else {
                    map.integerKeys.push_back(key);
                }
                if constexpr (valueKind == EFieldKind::String) {
                    map.texts.push_back(value);
                } else {
                    map.objects.push_back(value);
                }
            }
            return map;
        };
        field.setMap = [member](TObject& o, const TMapValue& map) {
            // A list, or a map whose key form or value kind differs from this member's, is
            // refused.
            if (map.keyless || map.textKeys != textKeys || map.objectKeys != objectKeys ||
                map.valueKind != valueKind) {
                return false;
            }
            const size_t count = map.Size();
            const size_t values = valueKind == EFieldKind::String ? map.texts.size() : map.objects.size();
            // The key and value counts must agree. Without this check, the loop below could read
            // past the end of the values.
            if (values != count) {
                return false;
            }
            // Built in a local map and moved in only at the end, so a refusal halfway leaves the
            // member as it was.
            M result;
            for (size_t i = 0; i < count; ++i) {
                K key{};
                if constexpr (objectKeys) {
                    key = std::dynamic_pointer_cast<typename IsSharedPtr<K>::Element>(map.keyObjects[i]);
                    // An object key that is null, or of another class, refuses the whole map.
                    if (!key) {
                        return false;
                    }
                } else if constexpr (textKeys) {
                    key = map.keyTexts[i];
                } else {
                    // Integer keys arrive as int64_t and go through TNumber::Clamp for int32_t
                    // before use.
                    key = TNumber::Clamp<int32_t>(map.integerKeys[i]);
                }
                if constexpr (valueKind == EFieldKind::String) {
                    // A key that appears twice keeps the value of its later entry.
                    result[key] = map.texts[i];
                } else {
                    using P = typename IsSharedPtr<V>::Element;
                    auto typed = std::dynamic_pointer_cast<P>(map.objects[i]);
                    // A null value is stored as null. Only a non-null object of another class
                    // refuses the map.
                    if (map.objects[i] && !typed) {
                        return false;
                    }
                    result[key] = typed;
                }
            }
            static_cast<C&>(o).*member = std::move(result);
            return true;
        };
    }

    template <class M>
    void describeList(TFieldInfo& field, M C::*member) {
        using P = typename IsSharedPtr<typename IsList<M>::Element>::Element;
        // Lists are accepted only with std::shared_ptr elements; any other list fails at compile
        // time.
        static_assert(IsSharedPtr<typename IsList<M>::Element>::value, "lists hold shared objects");
        field.kind = EFieldKind::List;
        field.typeName = "TList";
        field.valueClass = &P::StaticClass();
        field.getMap = [member](const TObject& o) {
            TMapValue list;
            list.keyless = true;
            for (const auto& value : static_cast<const C&>(o).*member) {
                list.objects.push_back(value);
            }
            return list;
        };
        field.setMap = [member](TObject& o, const TMapValue& list) {
            // Needs a keyless value of objects, the form getMap above produces. A keyed map is
            // refused.
            if (!list.keyless || list.valueKind != EFieldKind::Object) {
                return false;
            }
            M result;
            for (const TObjectPtr& value : list.objects) {
                auto typed = std::dynamic_pointer_cast<P>(value);
                if (value && !typed) {
                    return false;
                }
                // Null entries are kept, so the list's length and order survive a write and read.
                result.push_back(typed);
            }
            static_cast<C&>(o).*member = std::move(result);
            return true;
        };
    }

    template <class M>
    void describeWeak(TFieldInfo& field, M C::*member) {
        using P = typename IsWeakPtr<M>::Element;
        field.kind = EFieldKind::Object;
        field.typeName = P::StaticClass().name;
        field.valueClass = &P::StaticClass();
        field.getObject = [member](const TObject& o) -> TObjectPtr {
            // Reading an expired link gives null. Writing it back then stores null, because
            // objectSetter accepts null.
            return (static_cast<const C&>(o).*member).lock();
        };
        field.setObject = objectSetter<P>(member);
    }

    template <class M>
    void describeHolder(TFieldInfo& field, M C::*member) {
        using P = typename M::Element;
        field.kind = EFieldKind::Object;
        field.typeName = P::StaticClass().name;
        field.valueClass = &P::StaticClass();
        field.getObject = [member](const TObject& o) -> TObjectPtr {
            // The holder gets its owning object, so it can build the object to write from it.
            return (static_cast<const C&>(o).*member).ToObject(o);
        };
        field.setObject = objectSetter<P>(member);
    }

    // Stores an object read into the member (anything assignable from a
    // std::shared_ptr<P>); false for an object of another class.
    template <class P, class M>
    static std::function<bool(TObject&, const TObjectPtr&)> objectSetter(M C::*member) {
        return [member](TObject& o, const TObjectPtr& v) {
            // An empty value passes the check and clears the member. Only an object of another
            // class is refused.
            auto typed = std::dynamic_pointer_cast<P>(v);
            if (v && !typed) {
                return false;
            }
            static_cast<C&>(o).*member = typed;
            return true;
        };
    }

    template <class M>
    void describe(TFieldInfo& field, M C::*member) {
        // The order of these tests decides overlapping cases: a type with key_type and mapped_type
        // is a map even if it also qualifies as a holder, and a holder is tested before the vector
        // and single-value cases.
        if constexpr (IsMap<M>::value) {
            describeMap(field, member);
        } else if constexpr (IsList<M>::value) {
            describeList(field, member);
        } else if constexpr (IsWeakPtr<M>::value) {
            describeWeak(field, member);
        } else if constexpr (ObjectHolder<M>) {
            describeHolder(field, member);
        } else if constexpr (IsVector<M>::value) {
            using E = typename IsVector<M>::Element;
            field.kind = EFieldKind::Array;
            // Worked example: std::vector<int32_t> gets "Int[]", and
            // std::vector<std::shared_ptr<TPlayer>> gets "TPlayer[]", taking the class name from
            // TPlayer::StaticClass().
            field.typeName = scalarTypeName<E>() + "[]";
            const EFieldKind elementKind = scalarKind<E>();
            if constexpr (IsSharedPtr<E>::value) {
                field.valueClass = &IsSharedPtr<E>::Element::StaticClass();
            }
            // Each element type fills only its own vector of the TArrayValue: integers, reals,
            // texts or objects.
            field.getArray = [member, elementKind](const TObject& o) {
                TArrayValue array;
                array.elementKind = elementKind;
                for (const E& e : static_cast<const C&>(o).*member) {
                    if constexpr (isInteger<E>) {
                        array.integers.push_back(static_cast<int64_t>(e));
                    } else if constexpr (std::is_floating_point_v<E>) {
                        array.reals.push_back(static_cast<double>(e));
                    } else if constexpr (std::is_same_v<E, std::string>) {
                        array.texts.push_back(e);
                    } else {
                        array.objects.push_back(e);
                    }
                }
                return array;
            };
            field.setArray = [member, elementKind](TObject& o, const TArrayValue& array) {
                // An array of another element kind, or one carrying any scales, is refused before
                // the member is touched.
                if (array.elementKind != elementKind || !array.scales.empty()) {
                    return false;
                }
                M values;
                if constexpr (isInteger<E>) {
                    for (const int64_t v : array.integers) {
                        // Each integer goes through TNumber::Clamp for the element type before it
                        // is stored, so an int64_t read from outside fits a uint8_t element.
                        values.push_back(TNumber::Clamp<E>(v));
                    }
                } else if constexpr (std::is_floating_point_v<E>) {
                    for (const double v : array.reals) {
                        values.push_back(toReal<E>(v));
                    }
                } else if constexpr (std::is_same_v<E, std::string>) {
                    values = array.texts;
                } else {
                    using P = typename IsSharedPtr<E>::Element;
                    for (const TObjectPtr& v : array.objects) {
                        auto typed = std::dynamic_pointer_cast<P>(v);
                        // As with single objects, null elements are kept, and one element of
                        // another class refuses the whole array.
                        if (v && !typed) {
                            return false;
                        }
                        values.push_back(typed);
                    }
                }
                static_cast<C&>(o).*member = std::move(values);
                return true;
            };
        } else {
            field.kind = scalarKind<M>();
            field.typeName = scalarTypeName<M>();
            if constexpr (isInteger<M>) {
                field.getInteger = [member](const TObject& o) {
                    return static_cast<int64_t>(static_cast<const C&>(o).*member);
                };
                field.setInteger = [member](TObject& o, int64_t v) {
                    // Single integers go through TNumber::Clamp for the member type. These scalar
                    // setters cannot refuse a value.
                    static_cast<C&>(o).*member = TNumber::Clamp<M>(v);
                };
            } else if constexpr (std::is_floating_point_v<M>) {
                field.getReal = [member](const TObject& o) {
                    return static_cast<double>(static_cast<const C&>(o).*member);
                };
                field.setReal = [member](TObject& o, double v) { static_cast<C&>(o).*member = toReal<M>(v); };
            } else if constexpr (std::is_same_v<M, std::string>) {
                field.getText = [member](const TObject& o) { return static_cast<const C&>(o).*member; };
                field.setText = [member](TObject& o, const std::string& v) {
                    static_cast<C&>(o).*member = v;
                };
            } else {
                using P = typename IsSharedPtr<M>::Element;
                // Naming the element's StaticClass here can describe that class in turn.
                // DescribeClass registers a class before describing its fields, so a class naming
                // this one back gets the description that is already registered.
                field.valueClass = &P::StaticClass();
                field.getObject = [member](const TObject& o) -> TObjectPtr {
                    return static_cast<const C&>(o).*member;
                };
                field.setObject = objectSetter<P>(member);
            }
        }
    }

    TClassInfo& info;
};

// Builds, registers and returns the description of class C. The
// description is registered (and handed to `early`) before its fields are
// described, so classes whose fields name each other (an owner and the
// items linking back to it) can be described.
template <class C, class Describe>
const TClassInfo& DescribeClass(const char* name, const TClassInfo* base, Describe describe,
                                const TClassInfo** early = nullptr) {
    // Only classes that are default-constructible and not abstract get a create function. Others
    // can be described, but not created from a description.
    auto info = std::make_unique<TClassInfo>();
    info->name = name;
    info->base = base;
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
        info->create = []() -> TObjectPtr { return std::make_shared<C>(); };
    }
    TClassInfo* own = info.get();
    // A description other than this one coming back from Register is returned as it is; the
    // describing function is not run for this copy.
    const TClassInfo& registered = TClassRegistry::GetInstance().Register(std::move(info));
    if (&registered != own) {
        return registered;
    }
    // Hands the description out before any field is described. The macros store it in
    // StaticClass's static pointer, so a recursive StaticClass call for this class returns it
    // instead of describing the class a second time.
    if (early) {
        *early = own;
    }
    TClassBuilder<C> builder(*own);
    describe(builder);
    return *own;
}

// Describes a class without fields or methods of its own.
template <class C>
void NoMembers(TClassBuilder<C>&) {}

// In a class definition: declares the class description functions.
#define ORBIVANE_CLASS(Class, Base)                                                                          \
public:                                                                                                      \
    using Super = Base;                                                                                      \
    static const TClassInfo& StaticClass();                                                                  \
    const TClassInfo& GetClassInfo() const override {                                                        \
        return StaticClass();                                                                                \
    }                                                                                                        \
                                                                                                             \
private:

// In the class's source file: defines the description under the class name.
#define ORBIVANE_DEFINE_CLASS(Class, ...) ORBIVANE_DEFINE_CLASS_NAMED(Class, #Class, __VA_ARGS__)

// The same under another name (for the few classes the files name otherwise).
#define ORBIVANE_DEFINE_CLASS_NAMED(Class, Name, ...)                                                        \
    const TClassInfo& Class::StaticClass() {                                                                 \
        static const TClassInfo* info = nullptr;                                                             \
        if (!info) {                                                                                         \
            info = &DescribeClass<Class>(Name, &Class::Super::StaticClass(), __VA_ARGS__, &info);            \
        }                                                                                                    \
        return *info;                                                                                        \
    }                                                                                                        \
    namespace {                                                                                              \
    [[maybe_unused]] const bool orbivaneClassRegistered_##Class = (Class::StaticClass(), true);              \
    }
