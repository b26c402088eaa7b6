// Fuzz target: the object graph reader of savegames. Every input must either
// be refused (null) or give a graph that writes and reads back to the same
// document.
#include "framework/base/TClassBuilder.h"
#include "framework/geometry/TVec2D.h"
#include "framework/log/TLogger.h"
#include "framework/persistence/TPersist.h"
#include "framework/persistence/TXMLPersistenceBuilder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TFuzzProbe;

// An item that links back to its owner without keeping it alive.
class TFuzzItem : public TObject {
    ORBIVANE_CLASS(TFuzzItem, TObject)
public:
    int32_t number = 0;
    std::shared_ptr<TVec2D> position;
    std::weak_ptr<TFuzzProbe> owner;
};

// Every kind of field the format knows, holding no record (so that no
// strong cycle can be built through a record's values).
class TFuzzProbe : public TObject {
    ORBIVANE_CLASS(TFuzzProbe, TObject)
public:
    uint8_t byteValue = 0;
    uint16_t shortValue = 0;
    int32_t intValue = 0;
    int64_t longValue = 0;
    float floatValue = 0.0f;
    double doubleValue = 0.0;
    std::string text;
    std::shared_ptr<TFuzzItem> first;
    std::shared_ptr<TFuzzItem> second;
    std::vector<int64_t> longs;
    std::vector<float> floats;
    std::vector<std::string> texts;
    std::vector<std::shared_ptr<TFuzzItem>> items;
    std::map<int32_t, std::shared_ptr<TFuzzItem>> byID;
    std::map<std::string, std::string> notes;
    std::list<std::shared_ptr<TFuzzItem>> queue;
};

ORBIVANE_DEFINE_CLASS(TFuzzItem, [](TClassBuilder<TFuzzItem>& c) {
    c.Field("number", &TFuzzItem::number);
    c.Field("position", &TFuzzItem::position);
    c.Field("owner", &TFuzzItem::owner);
})

ORBIVANE_DEFINE_CLASS(TFuzzProbe, [](TClassBuilder<TFuzzProbe>& c) {
    c.Field("byteValue", &TFuzzProbe::byteValue);
    c.Field("shortValue", &TFuzzProbe::shortValue);
    c.Field("intValue", &TFuzzProbe::intValue);
    c.Field("longValue", &TFuzzProbe::longValue);
    c.Field("floatValue", &TFuzzProbe::floatValue);
    c.Field("doubleValue", &TFuzzProbe::doubleValue);
    c.Field("text", &TFuzzProbe::text);
    c.Field("first", &TFuzzProbe::first);
    c.Field("second", &TFuzzProbe::second);
    c.Field("longs", &TFuzzProbe::longs);
    c.Field("floats", &TFuzzProbe::floats);
    c.Field("texts", &TFuzzProbe::texts);
    c.Field("items", &TFuzzProbe::items);
    c.Field("byID", &TFuzzProbe::byID);
    c.Field("notes", &TFuzzProbe::notes);
    c.Field("queue", &TFuzzProbe::queue);
})

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Log lines are not wanted on the terminal or in files while fuzzing.
    TLogger::setLogMode(0);
    TLogger::setPrintMode(0);
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> allowed = [] {
        std::vector<std::string> classes = TPersist::FrameworkClasses();
        classes.push_back("TFuzzProbe");
        classes.push_back("TFuzzItem");
        return classes;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto persist = TXMLPersistenceBuilder().Build();
    const TObjectPtr graph = persist->DeSerialize(text, allowed);
    if (!graph) {
        return 0;
    }
    // A graph that was read must write and read back to the same document.
    const std::string written = persist->SerializeToString(graph);
    const TObjectPtr again = persist->DeSerialize(written, allowed);
    if (!again || persist->SerializeToString(again) != written) {
        std::fprintf(stderr, "round trip changed the document:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
