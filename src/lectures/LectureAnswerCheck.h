#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/JsonFwd.h"

namespace qv {

// The verdicts of the lecture question types, as pure functions of what was
// typed or tapped and the expected answers (the record's correctArray).
// Comparisons that "ignore case" fold ASCII letters.
class LectureAnswerCheck {
public:
    // The text of an expected entry (a number as its JSON text).
    static std::string entryText(const Json& entry);
    // A text's accepted alternatives: split at "|".
    static std::vector<std::string> alternatives(std::string_view text);
    static bool equalsIgnoreCase(std::string_view a, std::string_view b);

    // commutative 0: input n against answer n; otherwise each answer serves
    // one input of a pool.
    static bool positionalOrPool(const std::vector<std::string>& typed, const Json& expected, int commutative);
    static bool letters(const std::vector<std::string>& typed, const Json& expected, int commutative);
    static bool roman(const std::vector<std::string>& typed, const Json& expected, int commutative);
    static bool anyOrder(const std::vector<std::string>& typed, const Json& expected);
    // Inputs 2k+1 and 2k+2 against entry k's accepted "a,b" texts, either way round.
    static bool pairs(const std::vector<std::string>& typed, const Json& expected);
    // Mode 1: groups and members in any order; 2: groups in order, members
    // in any order; other: groups in any order, members in order.
    static bool groups(const std::vector<std::string>& typed, const Json& expected, int mode);
    // The member lengths of the group type: each array group's members and
    // each plain-text group as one member, in order.
    static std::vector<int> groupCursorArray(const Json& expected);

    // The per-side lengths of the pair types: for input 2k+1 the longest
    // first part, for 2k+2 the longest second part, of entry k's pair texts.
    static std::vector<int> pairCursorArray(const Json& expected);

    // MC_NCHOICE_NINPUT: the picked option numbers in ascending order.
    static bool pickedPlain(const std::vector<int>& picked, const Json& expected);
    static bool pickedMultiAnswer(const std::vector<int>& picked, const Json& expected);
    // MC_NCHOICE_FACTOR: whether two option numbers form a pair of the top
    // and bottom lists (each entry a list of numbers, "3" or "3,12").
    static bool factorPair(int first, int second, const Json& topList, const Json& bottomList);

    // Commas group thousands: a first group of 1 to 3 characters, then groups of 3.
    static bool isProperComma(std::string_view text);
};

} // namespace qv
