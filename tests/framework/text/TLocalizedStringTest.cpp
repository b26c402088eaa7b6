/*
 * Checks TLocalizedString, a set of texts keyed by language code, together with its static
 * current, default and fallback languages. Get resolves an empty code to the current language and,
 * when asked, falls back to the default and then the fallback language. Set, Replace,
 * ReplaceLocalized, Copy and Append change entries. Serialization turns entries into "code::value"
 * pairs with ':' and '\' escaped, and the class registry exposes the same text hooks. One test
 * changes the static fallback language and restores it, because other tests depend on its starting
 * value.
 */
#include "framework/text/TLocalizedString.h"
#include "framework/base/TClassRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Later entries with the same code overwrite earlier ones, as Set does.
TLocalizedString make(std::vector<std::pair<std::string, std::string>> entries) {
    TLocalizedString text;
    for (const auto& [code, value] : entries) {
        text.Set(code, value);
    }
    return text;
}

TEST(TLocalizedString, StartsWithTheGameLanguages) {
    EXPECT_EQ(TLocalizedString::GetCurrentLanguage(), "de");
    EXPECT_EQ(TLocalizedString::defaultLanguage, "en");
    EXPECT_EQ(TLocalizedString::fallbackLanguage, "de");
}

TEST(TLocalizedString, GetFallsBackToDefaultThenFallbackLanguage) {
    const TLocalizedString both = make({{"de", "Hallo"}, {"en", "Hello"}});
    const TLocalizedString english = make({{"en", "Hello"}});
    const TLocalizedString german = make({{"de", "Hallo"}});
    const TLocalizedString french = make({{"fr", "Salut"}});
    struct Case {
        const TLocalizedString* text;
        const char* language;
        int useFallback;
        const char* expected;
    };
    // E.g. "" with fallback on both gives the current language de, "Hallo", while "it" without
    // fallback gives "". german with "it" misses it and en, then finds the fallback de. french
    // with "" finds neither de nor en and gives "".
    const std::vector<Case> cases = {
        {&both, "", 1, "Hallo"},     {&both, "en", 0, "Hello"}, {&both, "it", 0, ""},
        {&both, "it", 1, "Hello"},   {&english, "", 0, ""},     {&english, "", 1, "Hello"},
        {&german, "it", 1, "Hallo"}, {&french, "", 1, ""},      {&french, "fr", 0, "Salut"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text->Get(c.language, c.useFallback), c.expected)
            << c.text->ToString() << c.language << " " << c.useFallback;
    }
}

TEST(TLocalizedString, FallbackEqualToDefaultStopsAfterTheDefault) {
    const std::string saved = TLocalizedString::fallbackLanguage;
    // With the fallback equal to the default, the chain ends at en and never reaches the German
    // text.
    TLocalizedString::fallbackLanguage = "en";
    EXPECT_EQ(make({{"de", "Hallo"}}).Get("it", 1), "");
    TLocalizedString::fallbackLanguage = saved;
    EXPECT_EQ(make({{"de", "Hallo"}}).Get("it", 1), "Hallo");
}

TEST(TLocalizedString, SetWithoutLanguageStoresTheDefaultLanguage) {
    TLocalizedString text;
    // An empty code is stored under the default language en, and the second "de" overwrites the
    // first.
    text.Set("", "Hello").Set("de", "Hallo").Set("de", "Servus");
    // Keys come back sorted, not in insertion order, which also makes de the first key.
    EXPECT_EQ(text.GetLanguageKeys(), (std::vector<std::string>{"de", "en"}));
    EXPECT_EQ(text.Get("en", 0), "Hello");
    EXPECT_EQ(text.Get("de", 0), "Servus");
    EXPECT_EQ(text.HasLanguageKey("en"), 1);
    EXPECT_EQ(text.HasLanguageKey("fr"), 0);
    EXPECT_EQ(text.HasLanguageKey(""), 0);
    EXPECT_EQ(text.GetFirstLanguageKey(), "de");
    EXPECT_EQ(TLocalizedString().GetFirstLanguageKey(), "");
}

TEST(TLocalizedString, ReplaceAndReplaceLocalized) {
    TLocalizedString text = make({{"de", "Planet %name% ist %name%"}, {"en", "Planet %name%"}});
    const TLocalizedString name = make({{"de", "Erde"}, {"en", "Earth"}});
    // Each language's placeholder takes the replacement text of the same language, at every
    // occurrence.
    text.ReplaceLocalized("%name%", &name);
    EXPECT_EQ(text.Get("de", 0), "Planet Erde ist Erde");
    EXPECT_EQ(text.Get("en", 0), "Planet Earth");
    // An empty search string leaves the text as it is.
    text.Replace("Planet", "World").Replace("", "never");
    EXPECT_EQ(text.Get("de", 0), "World Erde ist Erde");
    EXPECT_EQ(text.Get("en", 0), "World Earth");
    // A null replacement changes nothing.
    text.ReplaceLocalized("Earth", nullptr);
    EXPECT_EQ(text.Get("en", 0), "World Earth");
}

TEST(TLocalizedString, CopyAppendAndToString) {
    TLocalizedString text = make({{"en", "One"}});
    const auto copy = text.Copy();
    text.Set("en", "Changed");
    EXPECT_EQ(copy->Get("en", 0), "One");
    // Append(nullptr) does nothing; Append copies each entry of the other text and overwrites
    // codes already present.
    copy->Append(nullptr).Append(&text);
    EXPECT_EQ(copy->Get("en", 0), "Changed");
    copy->Append(make({{"de", "Eins"}}).Copy().get());
    // ToString lists "code: value" lines in sorted code order.
    EXPECT_EQ(copy->ToString(), "de: Eins\nen: Changed\n");
    EXPECT_EQ(TLocalizedString().ToString(), "");
}

TEST(TLocalizedString, HookTextEscapesAndRoundTrips) {
    const TLocalizedString text =
        make({{"en", "Time: 10:00"}, {"de", "C:\\Spiele\\"}, {"fr", "a::b:"}, {"x:y", ""}, {"z", "\\:"}});
    const std::string serialized = text.SerializeTLocalizedStringToString();
    // Each pair becomes "code::value::", with ':' escaped as "\:" and '\' as "\\"; "Time: 10:00"
    // becomes "Time\: 10\:00", and the empty value after "x\:y" leaves four colons in a row.
    EXPECT_EQ(serialized,
              "de::C\\:\\\\Spiele\\\\::en::Time\\: 10\\:00::fr::a\\:\\:b\\:::x\\:y::::z::\\\\\\:");
    TLocalizedString back;
    back.DeSerializeTLocalizedStringFromString(serialized);
    EXPECT_EQ(back.Values(), text.Values());
    EXPECT_EQ(TLocalizedString().SerializeTLocalizedStringToString(), "");
}

TEST(TLocalizedString, ReadingAddsEntriesAndIgnoresATrailingCode) {
    TLocalizedString text = make({{"it", "Ciao"}, {"en", "old"}});
    // Entries read are added or overwrite existing ones; the trailing "fr" has no value and adds
    // nothing, and "it" stays as it was.
    text.DeSerializeTLocalizedStringFromString("en::Hello::de::Hallo::fr");
    EXPECT_EQ(text.GetLanguageKeys(), (std::vector<std::string>{"de", "en", "it"}));
    EXPECT_EQ(text.Get("en", 0), "Hello");
    EXPECT_EQ(text.Get("it", 0), "Ciao");
    // Empty, unpaired or backslash-ended inputs are expected to add at most one entry.
    for (const char* odd : {"", "en", "::", "en::", "\\", "a\\"}) {
        TLocalizedString other;
        other.DeSerializeTLocalizedStringFromString(odd);
        EXPECT_LE(other.Values().size(), 1u) << odd;
    }
    TLocalizedString emptyText;
    // A code with an empty value still creates the entry.
    emptyText.DeSerializeTLocalizedStringFromString("en::");
    EXPECT_EQ(emptyText.HasLanguageKey("en"), 1);
}

TEST(TLocalizedString, HooksAreRegisteredInTheClassDescription) {
    // The registry is searched by the upper-case class name.
    const TClassInfo* info = TClassRegistry::GetInstance().Find("TLOCALIZEDSTRING");
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->HasTextHooks());
    const TObjectPtr object = info->create();
    info->deserializeFromString(*object, "de::Hallo\\: Welt::en::Hello");
    EXPECT_EQ(ObjectAs<TLocalizedString>(object)->Get("de", 0), "Hallo: Welt");
    EXPECT_EQ(info->serializeToString(*object), "de::Hallo\\: Welt::en::Hello");
}

} // namespace
