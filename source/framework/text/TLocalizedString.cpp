/*
 * Implements the language table and the text form used by the persistence hooks registered below.
 * Entries live in a std::map, so every walk over them runs in ascending code order. Writing
 * escapes each code and text and joins them with "::"; reading splits only at unescaped "::",
 * unescapes the parts and stores each pair through Set, so an empty code read back lands under the
 * default language.
 */
#include "framework/text/TLocalizedString.h"

ORBIVANE_DEFINE_CLASS(TLocalizedString, [](TClassBuilder<TLocalizedString>& c) {
    c.TextHooks(&TLocalizedString::SerializeTLocalizedStringToString,
                &TLocalizedString::DeSerializeTLocalizedStringFromString);
})

namespace {

std::string replaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
    // An empty search would match at every position and never advance, so the text is returned
    // unchanged.
    if (search.empty()) {
        return std::string(text);
    }
    std::string result;
    size_t from = 0;
    // Matches are found left to right without overlap: replacing "aa" in "aaa" by "b" gives "ba".
    for (size_t at = text.find(search); at != std::string_view::npos; at = text.find(search, from)) {
        result.append(text.substr(from, at - from));
        result.append(replacement);
        from = at + search.size();
    }
    result.append(text.substr(from));
    return result;
}

// "\" becomes "\\", then ":" becomes "\:".
std::string escapePart(std::string_view part) {
    // Example: "a:b\c" becomes "a\:b\\c".
    std::string escaped;
    for (const char c : part) {
        if (c == '\\' || c == ':') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// The inverse of escapePart: "\:" gives ":" and "\\" gives "\"; any other
// backslash stays as it is.
std::string unescapePart(std::string_view part) {
    std::string plain;
    for (size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '\\' && i + 1 < part.size() && (part[i + 1] == ':' || part[i + 1] == '\\')) {
            ++i;
        }
        plain += part[i];
    }
    return plain;
}

// Splits at every "::" that is not part of an escape, so that a text ending
// in an escaped ":" keeps it.
std::vector<std::string> splitParts(std::string_view text) {
    // Starting with one empty part means an empty text yields a single part and so no entries when
    // read.
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape pair is copied whole, so in "a\:::b" the "\:" is kept and the split falls at
        // the following "::", giving "a\:" and "b".
        if (text[i] == '\\' && i + 1 < text.size()) {
            parts.back() += text[i];
            parts.back() += text[i + 1];
            ++i;
        } else if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            parts.emplace_back();
            ++i;
        } else {
            parts.back() += text[i];
        }
    }
    return parts;
}

} // namespace

std::shared_ptr<TLocalizedString> TLocalizedString::Copy() const {
    auto copy = Create();
    copy->values = values;
    return copy;
}

void TLocalizedString::SetCurrentLanguage(std::string_view code) {
    currentLanguage = code;
}

TLocalizedString& TLocalizedString::Set(std::string_view language, std::string_view text) {
    // Unlike Get, which reads the current language for an empty code, an empty code here writes to
    // the default language.
    values[std::string(language.empty() ? std::string_view(defaultLanguage) : language)] = text;
    return *this;
}

std::string TLocalizedString::Get(std::string_view language, int useFallback) const {
    const std::string asked(language.empty() ? std::string_view(currentLanguage) : language);
    if (auto it = values.find(asked); it != values.end()) {
        return it->second;
    }
    // Without fallback only the exact language counts: with only "en" stored and "de" current,
    // Get("", 0) is empty while Get() returns the English text.
    if (!useFallback) {
        return "";
    }
    if (auto it = values.find(defaultLanguage); it != values.end()) {
        return it->second;
    }
    if (fallbackLanguage == defaultLanguage) {
        return "";
    }
    if (auto it = values.find(fallbackLanguage); it != values.end()) {
        return it->second;
    }
    return "";
}

TLocalizedString& TLocalizedString::Replace(std::string_view search, std::string_view replacement) {
    for (auto& [code, text] : values) {
        text = replaceAll(text, search, replacement);
    }
    return *this;
}

TLocalizedString& TLocalizedString::ReplaceLocalized(std::string_view search,
                                                     const TLocalizedString* replacement) {
    if (!replacement) {
        return *this;
    }
    for (auto& [code, text] : values) {
        // Each text gets the replacement in its own language: replacing "X" with a replacement
        // holding only "en" gives the "de" text that same value, through the default-language
        // fallback.
        text = replaceAll(text, search, replacement->Get(code, 1));
    }
    return *this;
}

int TLocalizedString::HasLanguageKey(std::string_view code) const {
    return !code.empty() && values.find(std::string(code)) != values.end() ? 1 : 0;
}

std::string TLocalizedString::GetFirstLanguageKey() const {
    for (const auto& [code, text] : values) {
        if (!code.empty()) {
            return code;
        }
    }
    return "";
}

std::vector<std::string> TLocalizedString::GetLanguageKeys() const {
    std::vector<std::string> keys;
    for (const auto& [code, text] : values) {
        if (!code.empty()) {
            keys.push_back(code);
        }
    }
    return keys;
}

std::string TLocalizedString::SerializeTLocalizedStringToString() const {
    std::string result;
    for (const auto& [code, text] : values) {
        // Empty codes are not written, so they do not survive a round trip.
        if (code.empty()) {
            continue;
        }
        if (!result.empty()) {
            result += "::";
        }
        result += escapePart(code);
        result += "::";
        result += escapePart(text);
    }
    return result;
}

void TLocalizedString::DeSerializeTLocalizedStringFromString(const std::string& text) {
    const std::vector<std::string> parts = splitParts(text);
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        // Later pairs with the same code overwrite earlier ones, and entries already present but
        // absent from the text are kept.
        Set(unescapePart(parts[i]), unescapePart(parts[i + 1]));
    }
}

TLocalizedString& TLocalizedString::Append(const TLocalizedString* other) {
    // Each of other's entries overwrites this object's entry of the same code; appending an object
    // to itself is skipped.
    if (other && other != this) {
        for (const auto& [code, text] : other->values) {
            Set(code, text);
        }
    }
    return *this;
}

std::string TLocalizedString::ToString() const {
    std::string result;
    for (const auto& [code, text] : values) {
        if (!code.empty()) {
            result += code + ": " + text + "\n";
        }
    }
    return result;
}
