#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A text that a map or campaign file gives in several languages: a small
// table from language code ("de", "en", …) to the text in that language.
// Readers ask for the current language and may fall back to the default
// and then to the fallback language. Wherever a language code is passed,
// the empty text means "none given".
class TLocalizedString : public TObject {
    ORBIVANE_CLASS(TLocalizedString, TObject)
public:
    // Class-wide settings, fixed at start-up.
    static inline std::string currentLanguage = "de";
    static inline std::string defaultLanguage = "en";
    static inline std::string fallbackLanguage = "de";

    TLocalizedString() = default;
    static std::shared_ptr<TLocalizedString> Create() { return std::make_shared<TLocalizedString>(); }

    // A new object with the same entries.
    std::shared_ptr<TLocalizedString> Copy() const;
    // Sets / reads the language asked for when a caller names none.
    static void SetCurrentLanguage(std::string_view code);
    static const std::string& GetCurrentLanguage() { return currentLanguage; }
    // Stores `text` under `language` (the default language when none is
    // given), replacing an existing entry.
    TLocalizedString& Set(std::string_view language, std::string_view text);
    // The text in `language` (the current language when none is given); with
    // `useFallback`, a missing language falls back to the default language and
    // then to the fallback language. The empty text when nothing fits.
    std::string Get(std::string_view language = "", int useFallback = 1) const;
    // Replaces every occurrence of `search` in every language's text.
    TLocalizedString& Replace(std::string_view search, std::string_view replacement);
    // As Replace, with the replacement taken in each text's own language
    // (with fallback). A null replacement changes nothing.
    TLocalizedString& ReplaceLocalized(std::string_view search, const TLocalizedString* replacement);
    // 1 when an entry with this non-empty code exists.
    int HasLanguageKey(std::string_view code) const;
    // The first non-empty code in code order, or the empty text.
    std::string GetFirstLanguageKey() const;
    // The non-empty codes in code order.
    std::vector<std::string> GetLanguageKeys() const;
    // Persistence hooks: "code::text::code::text", each part with "\" written
    // as "\\" and ":" as "\:". Reading adds the entries it finds; a trailing
    // code without text is ignored.
    std::string SerializeTLocalizedStringToString() const;
    void DeSerializeTLocalizedStringFromString(const std::string& text);
    // Sets every entry of `other` (nothing for null).
    TLocalizedString& Append(const TLocalizedString* other);
    // Every entry as "code: text" and a line feed, in code order.
    std::string ToString() const override;

    // The entries by language code, in ascending code order.
    const std::map<std::string, std::string>& Values() const { return values; }

private:
    std::map<std::string, std::string> values;
};
