#pragma once

#include <string>
#include <vector>

namespace qv {

// The rules that decide whether a typed or chosen answer is right. Each takes
// the student's parts (box order, trimmed) and the expected parts as decoded
// from the configuration, and answers true or false; nothing here has state
// or changes the lists it is given.
class PSAnswerCheck {
public:
    using Parts = std::vector<std::string>;

    PSAnswerCheck() = delete;

    static bool matchExact(const Parts& student, const Parts& expected, bool removeCommas = true,
        bool numeric = false, bool ignoreCase = true, bool skipSymbolCheck = false);
    static bool matchPipes(const Parts& student, const Parts& expected, bool removeCommas = true,
        bool numeric = false, bool ignoreCase = true);
    static bool matchMoney(const Parts& student, const Parts& expected, bool removeCommas = true);
    static bool matchAnyFractionSet(const Parts& student, const Parts& expected);
    static bool matchPair(const Parts& student, const Parts& expected, bool removeCommas = true,
        bool numeric = false);
    static bool matchAnyPair(const Parts& student, const Parts& expected);
    // groups: the "exchangeableGroups" texts; box numbers are whole numbers
    // joined by "," (sets) or by "&" (tuples).
    static bool matchGroup(const Parts& student, const Parts& expected, const Parts& groups);
    static bool matchEither(const Parts& student, const Parts& expected, bool removeCommas = true,
        bool keepCase = false);
    static bool matchAny(const Parts& student, const Parts& expected, bool removeCommas = true);
    static bool matchRange(const Parts& student, const Parts& expected, bool money = false,
        bool removeCommas = true);
    static bool matchRandom(const std::string& student, const Parts& expected, bool removeCommas = true);
    static bool compareString(const std::string& student, const std::string& expected, bool ignoreCase = true);
};

} // namespace qv
