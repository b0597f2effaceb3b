#include "model/sqlite/StudentPassword.h"

#include <sodium.h>

#include <cstdint>
#include <stdexcept>

namespace qv {

namespace {

// Argon2id at 19 MiB and two passes (OWASP's first recommended setting): a
// hash touches all of its memory at once, and libsodium's interactive 64 MiB
// made every sign-in and account check lift the program's peak by that much.
constexpr unsigned long long PROGRAM_OPS_LIMIT = 2;
constexpr size_t PROGRAM_MEM_LIMIT = size_t(19) * 1024 * 1024;

unsigned long long gOpsLimit = PROGRAM_OPS_LIMIT;
size_t gMemLimit = PROGRAM_MEM_LIMIT;

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// Decodes the UTF-8 sequence at text[i] and moves i past it; false for a
// broken sequence, of which only the first byte is taken.
bool nextCodePoint(std::string_view text, size_t& i, uint32_t& cp)
{
    auto b = static_cast<unsigned char>(text[i]);
    int extra = b >= 0xF8 ? -1 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : b >= 0x80 ? -1 : 0;
    if (extra <= 0 || i + extra >= text.size()) {
        ++i;
        cp = b;
        return extra == 0;
    }
    cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            cp = b;
            return false;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return true;
}

void appendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

uint32_t lower(uint32_t cp)
{
    if (cp >= 'A' && cp <= 'Z')
        return cp + 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 0x20;
    // Latin Extended-A pairs capital/small on even/odd code points, shifted
    // by one from U+0139 to U+0148 and from U+0179 to U+017E.
    if (cp >= 0x100 && cp <= 0x137 && cp != 0x130 && cp % 2 == 0)
        return cp + 1;
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
        return cp % 2 == 1 ? cp + 1 : cp;
    if (cp >= 0x14A && cp <= 0x177 && cp % 2 == 0)
        return cp + 1;
    if (cp == 0x178)
        return 0xFF;
    if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2)
        return cp + 0x20;
    if (cp >= 0x410 && cp <= 0x42F)
        return cp + 0x20;
    if (cp >= 0x400 && cp <= 0x40F)
        return cp + 0x50;
    return cp;
}

} // namespace

std::string StudentPassword::lowerCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        uint32_t cp = 0;
        if (nextCodePoint(text, i, cp))
            appendUtf8(out, lower(cp));
        else
            out += text[at]; // a stray byte stays as it was
    }
    return out;
}

bool StudentPassword::isStoredForm(std::string_view stored)
{
    return stored.substr(0, sizeof(crypto_pwhash_STRPREFIX) - 1) == crypto_pwhash_STRPREFIX;
}

std::string StudentPassword::hash(std::string_view password)
{
    ensureSodium();
    std::string lowered = lowerCase(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, lowered.data(), lowered.size(), gOpsLimit, gMemLimit) != 0)
        return "";
    return std::string(out);
}

StudentPassword::Match StudentPassword::matches(std::string_view stored, std::string_view typed)
{
    ensureSodium();
    std::string lowered = lowerCase(typed);
    if (isStoredForm(stored)) {
        if (stored.size() >= crypto_pwhash_STRBYTES)
            return Match::None;
        char str[crypto_pwhash_STRBYTES] = {};
        stored.copy(str, stored.size());
        if (crypto_pwhash_str_verify(str, lowered.data(), lowered.size()) != 0)
            return Match::None;
        return crypto_pwhash_str_needs_rehash(str, gOpsLimit, gMemLimit) == 0 ? Match::Hashed : Match::Outdated;
    }
    std::string plain = lowerCase(stored);
    if (plain.size() != lowered.size())
        return Match::None;
    if (plain.empty())
        return Match::Legacy;
    return sodium_memcmp(plain.data(), lowered.data(), plain.size()) == 0 ? Match::Legacy : Match::None;
}

void StudentPassword::setLimits(unsigned long long opsLimit, size_t memLimit)
{
    gOpsLimit = opsLimit;
    gMemLimit = memLimit;
}

void StudentPassword::resetLimits()
{
    gOpsLimit = PROGRAM_OPS_LIMIT;
    gMemLimit = PROGRAM_MEM_LIMIT;
}

} // namespace qv
