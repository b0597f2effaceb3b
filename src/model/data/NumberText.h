#pragma once

#include <string>
#include <string_view>

namespace qv {

// Numbers as the records and the SQL text show them, and texts read as
// numbers, with the rules of the scripting runtime the stored data was first
// written by: 1700000000000 stays "1700000000000" (no exponent below 1e21),
// whole numbers carry no ".0", and "NaN" is the text of not-a-number.
class NumberText {
public:
    NumberText() = delete;

    // The shortest decimal text that reads back as the same number.
    static std::string format(double value);
    // The whole text as a number: blanks around it allowed, the empty or blank
    // text gives 0, "0x" hexadecimal and "Infinity" are read, anything else
    // that is not a number gives NaN.
    static double parse(std::string_view text);
    // Leading blanks skipped, then a sign and digits (with a fraction and an
    // exponent when withFraction), up to the first other character; NaN when
    // no digit is found.
    static double parseLeading(std::string_view text, bool withFraction);
    // A number wrapped into a 32-bit signed integer, fraction cut toward
    // zero; NaN and the infinities give 0.
    static int toInt32(double value);
};

} // namespace qv
