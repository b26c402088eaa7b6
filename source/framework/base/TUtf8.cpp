/*
 * Converts between UTF-8 bytes, code points and UTF-16 units around a single decoder, decodeOne,
 * which each reading function calls in a loop until the position reaches the end. Each call moves
 * the position forward by at least one byte, so these loops always end. Append is the single
 * encoder, and Encode repeats it for each code point.
 */
#include "framework/base/TUtf8.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and advances `pos` past it.
char32_t decodeOne(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        pos += 1;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        pos += 1;
        return kReplacement;
    }
    // All continuation bytes must lie inside the text: e.g. a lead at pos 0 with extra 1 in a
    // 2-byte text passes, since 0 + 1 < 2.
    if (pos + static_cast<size_t>(extra) >= text.size()) {
        pos += 1;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // On a missing or wrong continuation only the lead byte is skipped, so the bytes after
            // it are read again as possible starts of characters.
            pos += 1;
            return kReplacement;
        }
        // Six payload bits come from each continuation byte: C3 A9 gives (0x03 << 6) | 0x29 =
        // 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    // Sequences that are complete but overlong, surrogate or above U+10FFFF are skipped whole;
    // e.g. C0 80 decodes to 0, below the minimum 0x80, and yields one U+FFFD for both bytes.
    pos += static_cast<size_t>(extra) + 1;
    if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kReplacement;
    }
    return code;
}
} // namespace

std::u32string TUtf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        out.push_back(decodeOne(text, pos));
    }
    return out;
}

bool TUtf8::IsValid(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t begin = pos;
        // A replacement character decoded from anything but its own three bytes marks a malformed sequence.
        if (decodeOne(text, pos) == kReplacement && text.substr(begin, 3) != "\xEF\xBF\xBD") {
            return false;
        }
    }
    return true;
}

void TUtf8::Append(std::string& out, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = kReplacement;
    }
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string TUtf8::Encode(std::u32string_view codes) {
    std::string out;
    out.reserve(codes.size());
    for (const char32_t c : codes) {
        Append(out, c);
    }
    return out;
}

std::u16string TUtf8::ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = decodeOne(text, pos);
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            // Splits a code above U+FFFF into a surrogate pair, e.g. U+1F600: v = 0xF600, high
            // 0xD800 + 0x3D = 0xD83D, low 0xDC00 + 0x200 = 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

size_t TUtf8::Length(std::string_view text) {
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        decodeOne(text, pos);
        // Each U+FFFD produced for a malformed byte counts as one code point.
        ++count;
    }
    return count;
}
