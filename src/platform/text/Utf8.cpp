/*
 * Converts text between UTF-8 bytes and code points with plain bit arithmetic and no shared state.
 * Decoding takes the sequence length from the lead byte, gathers the continuation bytes and only
 * then checks the finished value. Encoding passes code points one at a time to append, which
 * replaces the same unusable values that decoding does.
 */
#include "platform/text/Utf8.h"

namespace qv::platform {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;
}

std::u32string Utf8::decode(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        // Smallest value that needs this sequence length. It exposes overlong forms: C0 AF decodes
        // to 0x2F, below 0x80, and becomes the replacement.
        char32_t min = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        }
        // In E2 82 41 the third byte is no continuation, so E2 82 gives one replacement and 41 is
        // read again as 'A'. j is at least i + 1, so the loop always advances.
        if (!ok) {
            // Resume at the byte that broke the sequence.
            out.push_back(REPLACEMENT);
            i = j;
            continue;
        }
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0)
            c = REPLACEMENT;
        out.push_back(c);
        i = j;
    }
    return out;
}

// The limits must stay the same as the branches in append, so that a valid, nonzero code point is
// counted as the bytes written for it.
int Utf8::width(char32_t c)
{
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (c < 0x10000)
        return 3;
    return 4;
}

void Utf8::append(std::string& out, char32_t c)
{
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = REPLACEMENT;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC splits into 2, 0x02 and 0x2C, written as E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        append(out, c);
    return out;
}

} // namespace qv::platform
