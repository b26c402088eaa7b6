/*
 * Keeps the collection writers a TPersist is built with. A process-wide default set is made on
 * first use, each builder copies it, and Build gives every TPersist its own clones. Register
 * changes only what that builder builds afterwards, and RegisterDefault changes only builders
 * constructed afterwards.
 */
#include "framework/persistence/TXMLPersistenceBuilder.h"

#include "framework/base/TTextCase.h"
#include "framework/persistence/TIntMapXMLSerializer.h"
#include "framework/persistence/TListXMLSerializer.h"
#include "framework/persistence/TMapXMLSerializer.h"
#include "framework/persistence/TStringMapXMLSerializer.h"

ORBIVANE_DEFINE_CLASS(TXMLPersistenceBuilder, NoMembers<TXMLPersistenceBuilder>)

std::map<std::string, std::shared_ptr<TXMLSerializer>>& TXMLPersistenceBuilder::defaultSerializers() {
    // The lambda runs once, on the first call. Keys are lower-cased type names, so a writer whose
    // name differs only in case replaces the earlier one.
    static std::map<std::string, std::shared_ptr<TXMLSerializer>> defaults = [] {
        std::map<std::string, std::shared_ptr<TXMLSerializer>> writers;
        for (const std::shared_ptr<TXMLSerializer>& writer :
             {std::shared_ptr<TXMLSerializer>(std::make_shared<TIntMapXMLSerializer>()),
              std::shared_ptr<TXMLSerializer>(std::make_shared<TStringMapXMLSerializer>()),
              std::shared_ptr<TXMLSerializer>(std::make_shared<TMapXMLSerializer>()),
              std::shared_ptr<TXMLSerializer>(std::make_shared<TListXMLSerializer>())}) {
            writers[TTextCase::Lower(writer->TypeName())] = writer;
        }
        return writers;
    }();
    return defaults;
}

TXMLPersistenceBuilder::TXMLPersistenceBuilder() {
    for (const auto& [name, writer] : defaultSerializers()) {
        // Cloning gives the builder writers of its own, so a later RegisterDefault does not change
        // them.
        serializers[name] = writer->Clone();
    }
}

std::shared_ptr<TPersist> TXMLPersistenceBuilder::Build() const {
    auto persist = std::make_shared<TPersist>();
    // Marks the object as built; requireInited raises an error for entry points used without this
    // mark.
    persist->_inited = 1;
    for (const auto& [name, writer] : serializers) {
        // Writers are cloned rather than shared with the builder, and AddSerializer makes the new
        // TPersist the owner of each clone.
        persist->AddSerializer(writer->Clone());
    }
    return persist;
}

TXMLPersistenceBuilder& TXMLPersistenceBuilder::Register(const std::shared_ptr<TXMLSerializer>& serializer) {
    // A null writer is ignored, and the builder is returned either way so calls can be chained.
    if (serializer) {
        serializers[TTextCase::Lower(serializer->TypeName())] = serializer;
    }
    return *this;
}

void TXMLPersistenceBuilder::RegisterDefault(const std::shared_ptr<TXMLSerializer>& serializer) {
    if (serializer) {
        defaultSerializers()[TTextCase::Lower(serializer->TypeName())] = serializer;
    }
}
