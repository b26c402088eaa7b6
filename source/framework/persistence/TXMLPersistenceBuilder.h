#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/persistence/TPersist.h"
#include "framework/persistence/TXMLSerializer.h"

#include <map>
#include <memory>
#include <string>

// Makes TPersist objects that carry the collection writers. A new builder
// holds a copy of every default writer (the four collections); Register
// adds or replaces writers for the persistence objects it builds.
class TXMLPersistenceBuilder : public TObject {
    ORBIVANE_CLASS(TXMLPersistenceBuilder, TObject)
public:
    // Writers by type name (lower case).
    std::map<std::string, std::shared_ptr<TXMLSerializer>> serializers;

    TXMLPersistenceBuilder();

    // A new persistence object with a copy of every writer of this builder.
    std::shared_ptr<TPersist> Build() const;
    // Adds a writer under its type name; returns the builder.
    TXMLPersistenceBuilder& Register(const std::shared_ptr<TXMLSerializer>& serializer);
    // Adds a writer to the defaults of builders made from now on.
    static void RegisterDefault(const std::shared_ptr<TXMLSerializer>& serializer);
    // The default writers by type name: "TIntMap", "TStringMap", "TMap", "TList".
    static std::map<std::string, std::shared_ptr<TXMLSerializer>>& defaultSerializers();
};
