#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// The stored form of a student password: a salted slow hash (Argon2id, in
// libsodium's "$argon2id$..." text, which carries its own salt and costs) of
// the password lower-cased, since students sign in without regard to letter
// case. A stored value that is not in this form is a password kept in plain
// text by an older build.
class StudentPassword {
public:
    StudentPassword() = delete;

    // Outdated: a hash made at other costs than today's, which matched.
    enum class Match { None, Hashed, Legacy, Outdated };

    // A new stored form with a fresh salt; empty when hashing failed (out of memory).
    static std::string hash(std::string_view password);
    // Whether the typed password matches the stored value; comparisons run in
    // constant time. A Legacy or Outdated match should be rehashed.
    static Match matches(std::string_view stored, std::string_view typed);
    static bool isStoredForm(std::string_view stored);

    // The lower-casing of both sides: ASCII, Latin-1, Latin Extended-A,
    // Greek and Cyrillic capitals; other characters are kept.
    static std::string lowerCase(std::string_view text);

    // The hashing costs: by default Argon2id at 19 MiB, two passes; tests
    // lower them to keep runs fast. Verification reads the costs from the
    // stored text, so rows hashed under other costs still verify (Outdated).
    static void setLimits(unsigned long long opsLimit, size_t memLimit);
    static void resetLimits();
};

} // namespace qv
