/*
 * Describes the root class once and answers every class question through that description. The
 * first StaticClass call builds it and hands it to the registry, which keeps it; later calls reuse
 * the cached reference.
 */
#include "framework/base/TObject.h"

#include "framework/base/TClassInfo.h"
#include "framework/base/TClassRegistry.h"

const TClassInfo& TObject::StaticClass() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        auto root = std::make_unique<TClassInfo>();
        root->name = "Object";
        root->create = [] { return std::make_shared<TObject>(); };
        return TClassRegistry::GetInstance().Register(std::move(root));
    }();
    return info;
}

const TClassInfo& TObject::GetClassInfo() const {
    return StaticClass();
}

std::string TObject::ToString() const {
    return GetClassInfo().name;
}

bool TObject::IsA(const TClassInfo& info) const {
    return GetClassInfo().DerivesFrom(info);
}
