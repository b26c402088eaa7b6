#include "framework/base/StringHelper.h"

#include "framework/base/TUtf8.h"

namespace {
const char* replacement(char32_t c) {
    switch (c) {
    case U'ü':
        return "ue";
    case U'Ü':
        return "Ue";
    case U'ö':
        return "oe";
    case U'Ö':
        return "Oe";
    case U'ä':
        return "ae";
    case U'Ä':
        return "Ae";
    case U'ß':
        return "ss";
    case U'é':
    case U'è':
    case U'ê':
        return "e";
    case U'É':
    case U'È':
    case U'Ê':
        return "E";
    case U'á':
    case U'à':
    case U'â':
        return "a";
    case U'Á':
    case U'À':
    case U'Â':
        return "A";
    case U'ó':
    case U'ò':
    case U'ô':
        return "o";
    case U'Ó':
    case U'Ò':
    case U'Ô':
        return "O";
    case U'ú':
    case U'ù':
    case U'û':
        return "u";
    case U'Ú':
    case U'Ù':
    case U'Û':
        return "U";
    case U'„':
    case U'“':
    case U'”':
    case U'«':
    case U'»':
        return "\"";
    default:
        return nullptr;
    }
}
} // namespace

std::string StringHelper::RemoveUmlauts(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : TUtf8::Decode(text)) {
        if (const char* r = replacement(c)) {
            out += r;
        } else {
            TUtf8::Append(out, c);
        }
    }
    return out;
}

std::string StringHelper::RemoveNonAlphaNum(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out.push_back(c);
        }
    }
    return out;
}
