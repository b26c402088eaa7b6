/*
 * Registers the fields of the two probe classes under the names that appear in the XML, so the
 * persistence layer can write and read them. It also lists the classes a probe document may hold.
 * cache is the only field registered with FIELD_NOSAVE.
 */
#include "framework/persistence/PersistProbe.h"

#include "framework/persistence/TPersist.h"

ORBIVANE_DEFINE_CLASS(TPersistProbeItem, [](TClassBuilder<TPersistProbeItem>& c) {
    c.Field("number", &TPersistProbeItem::number);
    c.Field("position", &TPersistProbeItem::position);
    c.Field("owner", &TPersistProbeItem::owner);
})

ORBIVANE_DEFINE_CLASS(TPersistProbe, [](TClassBuilder<TPersistProbe>& c) {
    c.Field("smallNumber", &TPersistProbe::smallNumber);
    c.Field("mediumNumber", &TPersistProbe::mediumNumber);
    c.Field("count", &TPersistProbe::count);
    c.Field("big", &TPersistProbe::big);
    c.Field("ratio", &TPersistProbe::ratio);
    c.Field("precise", &TPersistProbe::precise);
    c.Field("name", &TPersistProbe::name);
    c.Field("first", &TPersistProbe::first);
    c.Field("second", &TPersistProbe::second);
    c.Field("numbers", &TPersistProbe::numbers);
    c.Field("floats", &TPersistProbe::floats);
    c.Field("words", &TPersistProbe::words);
    c.Field("items", &TPersistProbe::items);
    c.Field("byID", &TPersistProbe::byID);
    c.Field("notes", &TPersistProbe::notes);
    c.Field("queue", &TPersistProbe::queue);
    c.Field("record", &TPersistProbe::record);
    c.Field("area", &TPersistProbe::area);
    c.Field("title", &TPersistProbe::title);
    c.Field("keptAtDefault", &TPersistProbe::keptAtDefault);
    c.Field("cache", &TPersistProbe::cache, FIELD_NOSAVE);
})

std::vector<std::string> ProbeClasses() {
    // The framework classes stay in the list because probe fields hold TVec2D, TData, TRectangle
    // and TLocalizedString objects. The two probe classes are added because a reader refuses any
    // class outside the list it is given.
    std::vector<std::string> classes = TPersist::FrameworkClasses();
    classes.push_back("TPersistProbe");
    classes.push_back("TPersistProbeItem");
    return classes;
}
