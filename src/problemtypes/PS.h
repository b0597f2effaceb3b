/*
 * Holds compile-time text and number constants that code dealing with problem types shares;
 * nothing is computed at run time. Each problem type has one named string_view, and NAMES gathers
 * the same constants in an array so that code can walk or search them by content. The remaining
 * values are a letter-case pair, three cursor numbers and a few symbols given as Unicode escapes.
 * Everything is reached through the class name. Adding a problem type touches the constant, the
 * NAMES entry and the array's size together.
 */
#pragma once

#include <array>
#include <string_view>

namespace qv {

// Names of problem types that code must single out, and the constants the
// types share. Not the registry: ProblemClassFactory holds that.
class PS {
public:
    // Deleted so that the class serves purely as a scope: PS::NAMES works, while creating a PS
    // object does not compile.
    PS() = delete;

    // Static constexpr members are implicitly inline since C++17, so many source files can include
    // this header without a separate definition. Each view points at a string literal, which lives
    // for the whole run, so copies of the view can be kept freely. Comparing with == compares
    // characters and is case-sensitive: "mc_nchoice" does not equal this constant.
    static constexpr std::string_view MC_NCHOICE = "MC_NCHOICE";
    static constexpr std::string_view MC_2CHOICE = "MC_2CHOICE";
    static constexpr std::string_view MC_NINPUT = "MC_NINPUT";
    static constexpr std::string_view MC_2INPUT = "MC_2INPUT";
    static constexpr std::string_view MC_2SEPARATE = "MC_2SEPARATE";
    static constexpr std::string_view MC_NCHOICE_SCROLL = "MC_NCHOICE_SCROLL";
    static constexpr std::string_view MC_NCHOICE_TAB = "MC_NCHOICE_TAB";
    // Several names begin with the whole of another one: TXT_NINPUT also starts TXT_NINPUT_FLEXI
    // and TXT_NINPUT_RANGE. Compare the complete text, since a prefix test would pick up several
    // types where one is meant.
    static constexpr std::string_view TXT_NINPUT = "TXT_NINPUT";
    static constexpr std::string_view TXT_1INPUT_COMMA = "TXT_1INPUT_COMMA";
    static constexpr std::string_view TXT_NINPUT_SIGNIFICANT = "TXT_NINPUT_SIGNIFICANT";
    static constexpr std::string_view TXT_NINPUT_MIXED_LETTER = "TXT_NINPUT_MIXED_LETTER";
    static constexpr std::string_view TXT_NINPUT_SQUAREROOT = "TXT_NINPUT_SQUAREROOT";
    static constexpr std::string_view TXT_2INPUT_SQRT_INDEX = "TXT_2INPUT_SQRT_INDEX";
    static constexpr std::string_view TXT_2INPUT_COORDINATE = "TXT_2INPUT_COORDINATE";
    static constexpr std::string_view TXT_2INPUT_MULTIPLY = "TXT_2INPUT_MULTIPLY";
    static constexpr std::string_view TXT_2INPUT_FRACTION = "TXT_2INPUT_FRACTION";
    static constexpr std::string_view TXT_4INPUT_FRACTION_RANDOM = "TXT_4INPUT_FRACTION_RANDOM";
    static constexpr std::string_view TXT_6INPUT_FRACTION = "TXT_6INPUT_FRACTION";
    static constexpr std::string_view TXT_2INPUT_REPEATING = "TXT_2INPUT_REPEATING";
    static constexpr std::string_view TXT_2INPUT_REMAINDER = "TXT_2INPUT_REMAINDER";
    static constexpr std::string_view TXT_2INPUT_COLON = "TXT_2INPUT_COLON";
    static constexpr std::string_view TXT_2INPUT_RATIO = "TXT_2INPUT_RATIO";
    static constexpr std::string_view TXT_2INPUT_PAIR = "TXT_2INPUT_PAIR";
    static constexpr std::string_view TXT_2INPUT_EXPONENT = "TXT_2INPUT_EXPONENT";
    // The text differs from the identifier here: it is "TXT_NINPUT_COORD", while the other type
    // names hold exactly their own identifier. Matching depends on the text, so use the constant
    // instead of typing the identifier as a string.
    static constexpr std::string_view TXT_NINPUT_COORDINATE_FLEXI = "TXT_NINPUT_COORD";
    static constexpr std::string_view TXT_3INPUT_SCIENTIFIC = "TXT_3INPUT_SCIENTIFIC";
    static constexpr std::string_view TXT_3INPUT_CIRCLE = "TXT_3INPUT_CIRCLE";
    static constexpr std::string_view TXT_3INPUT_CIRCLE_RADICAL = "TXT_3INPUT_CIRCLE_RADICAL";
    static constexpr std::string_view TXT_3INPUT_MIXEDNUMBER = "TXT_3INPUT_MIXEDNUMBER";
    static constexpr std::string_view TXT_3INPUT_FRACTION_POWER = "TXT_3INPUT_FRACTION_POWER";
    static constexpr std::string_view TXT_3INPUT_DENOM_POWER = "TXT_3INPUT_DENOM_POWER";
    static constexpr std::string_view TXT_3INPUT_POWER_ISFRACTION = "TXT_3INPUT_POWER_ISFRACTION";
    static constexpr std::string_view TXT_3INPUT_NUMBER_SQRT = "TXT_3INPUT_NUMBER_SQRT";
    static constexpr std::string_view TXT_3INPUT_LINE_SEGMENT = "TXT_3INPUT_LINE_SEGMENT";
    static constexpr std::string_view TXT_6INPUT_COORDINATE = "TXT_6INPUT_COORDINATE";
    static constexpr std::string_view TXT_NINPUT_ADDITION = "TXT_NINPUT_ADDITION";
    static constexpr std::string_view TXT_NINPUT_BULLET = "TXT_NINPUT_BULLET";
    static constexpr std::string_view TXT_NINPUT_ADDITION_MIXED = "TXT_NINPUT_ADDITION_MIXED";
    static constexpr std::string_view TXT_NINPUT_PAIR_RANDOM = "TXT_NINPUT_PAIR_RANDOM";
    static constexpr std::string_view TXT_NINPUT_FLEXI = "TXT_NINPUT_FLEXI";
    static constexpr std::string_view TXT_NINPUT_SLOPE_FLEXI = "TXT_NINPUT_SLOPE_FLEXI";
    static constexpr std::string_view TXT_NINPUT_PAIR_FLEXI = "TXT_NINPUT_PAIR_FLEXI";
    static constexpr std::string_view TXT_NINPUT_RANGE = "TXT_NINPUT_RANGE";
    static constexpr std::string_view TXT_1INPUT_LINE_SEGMENT = "TXT_1INPUT_LINE_SEGMENT";
    static constexpr std::string_view TXT_1INPUT_ANGLE = "TXT_1INPUT_ANGLE";
    static constexpr std::string_view TXT_1INPUT_TRIANGLE = "TXT_1INPUT_TRIANGLE";
    static constexpr std::string_view TXT_1INPUT_LINE = "TXT_1INPUT_LINE";
    static constexpr std::string_view TXT_1INPUT_PI = "TXT_1INPUT_PI";
    static constexpr std::string_view TXT_1INPUT_SQRT_PI = "TXT_1INPUT_SQRT_PI";
    static constexpr std::string_view TXT_2INPUT_LINE_FRACTION = "TXT_2INPUT_LINE_FRACTION";
    static constexpr std::string_view TXT_NINPUT_CUSTOMTEXT = "TXT_NINPUT_CUSTOMTEXT";
    static constexpr std::string_view TXT_4INPUT_CUSTOMTEXT_PAIR = "TXT_4INPUT_CUSTOMTEXT_PAIR";
    static constexpr std::string_view TXT_4INPUT_LINEPAIR = "TXT_4INPUT_LINEPAIR";
    static constexpr std::string_view TXT_3INPUT_LINEANGLE = "TXT_3INPUT_LINEANGLE";
    static constexpr std::string_view TXT_3INPUT_SQRT_ESTIMATE = "TXT_3INPUT_SQRT_ESTIMATE";
    static constexpr std::string_view TXT_NINPUT_DEGREE = "TXT_NINPUT_DEGREE";
    static constexpr std::string_view TXT_NINPUT_FRACTION_MIX = "TXT_NINPUT_FRACTION_MIX";
    static constexpr std::string_view TXT_NINPUT_DEGREE_RANDOM = "TXT_NINPUT_DEGREE_RANDOM";
    static constexpr std::string_view MIX_MC_FRACTION = "MIX_MC_FRACTION";
    static constexpr std::string_view MIX_TIME = "MIX_TIME";
    static constexpr std::string_view MIX_MC_WHOLENUM = "MIX_MC_WHOLENUM";
    static constexpr std::string_view MIX_MC_COORDINATE = "MIX_MC_COORDINATE";
    static constexpr std::string_view MIX_MC_3COORDINATE = "MIX_MC_3COORDINATE";
    static constexpr std::string_view MIX_FRACTION_EXCLUSIVE = "MIX_FRACTION_EXCLUSIVE";
    static constexpr std::string_view MIX_COORDINATE_EXCLUSIVE = "MIX_COORDINATE_EXCLUSIVE";
    static constexpr std::string_view MIX_2INPUT_EXCLUSIVE_RANDOM = "MIX_2INPUT_EXCLUSIVE_RANDOM";
    // This text is the beginning of the entry before it, MIX_2INPUT_EXCLUSIVE_RANDOM. A prefix
    // search through NAMES would stop at that longer one first; a search by equality finds this
    // one.
    static constexpr std::string_view MIX_2INPUT_EXCLUSIVE = "MIX_2INPUT_EXCLUSIVE";
    static constexpr std::string_view MIX_MC_2FRACTION = "MIX_MC_2FRACTION";
    static constexpr std::string_view MIX_PROOF = "MIX_PROOF";
    // NAMES is initialised from these constants, so a new one has to be declared above it. Its
    // size is written out: 7 MC_, 51 TXT_ and 12 MIX_ names make 70. A 71st entry without a larger
    // size fails to compile, while a larger size without the entry leaves an empty view at the
    // end.
    static constexpr std::string_view MIX_MC_MULTIPLE = "MIX_MC_MULTIPLE";

    // All of the names above, in declared order.
    static constexpr std::array<std::string_view, 70> NAMES = {
        MC_NCHOICE,
        MC_2CHOICE,
        MC_NINPUT,
        MC_2INPUT,
        MC_2SEPARATE,
        MC_NCHOICE_SCROLL,
        MC_NCHOICE_TAB,
        TXT_NINPUT,
        TXT_1INPUT_COMMA,
        TXT_NINPUT_SIGNIFICANT,
        TXT_NINPUT_MIXED_LETTER,
        TXT_NINPUT_SQUAREROOT,
        TXT_2INPUT_SQRT_INDEX,
        TXT_2INPUT_COORDINATE,
        TXT_2INPUT_MULTIPLY,
        TXT_2INPUT_FRACTION,
        TXT_4INPUT_FRACTION_RANDOM,
        TXT_6INPUT_FRACTION,
        TXT_2INPUT_REPEATING,
        TXT_2INPUT_REMAINDER,
        TXT_2INPUT_COLON,
        TXT_2INPUT_RATIO,
        TXT_2INPUT_PAIR,
        TXT_2INPUT_EXPONENT,
        TXT_NINPUT_COORDINATE_FLEXI,
        TXT_3INPUT_SCIENTIFIC,
        TXT_3INPUT_CIRCLE,
        TXT_3INPUT_CIRCLE_RADICAL,
        TXT_3INPUT_MIXEDNUMBER,
        TXT_3INPUT_FRACTION_POWER,
        TXT_3INPUT_DENOM_POWER,
        TXT_3INPUT_POWER_ISFRACTION,
        TXT_3INPUT_NUMBER_SQRT,
        TXT_3INPUT_LINE_SEGMENT,
        TXT_6INPUT_COORDINATE,
        TXT_NINPUT_ADDITION,
        TXT_NINPUT_BULLET,
        TXT_NINPUT_ADDITION_MIXED,
        TXT_NINPUT_PAIR_RANDOM,
        TXT_NINPUT_FLEXI,
        TXT_NINPUT_SLOPE_FLEXI,
        TXT_NINPUT_PAIR_FLEXI,
        TXT_NINPUT_RANGE,
        TXT_1INPUT_LINE_SEGMENT,
        TXT_1INPUT_ANGLE,
        TXT_1INPUT_TRIANGLE,
        TXT_1INPUT_LINE,
        TXT_1INPUT_PI,
        TXT_1INPUT_SQRT_PI,
        TXT_2INPUT_LINE_FRACTION,
        TXT_NINPUT_CUSTOMTEXT,
        TXT_4INPUT_CUSTOMTEXT_PAIR,
        TXT_4INPUT_LINEPAIR,
        TXT_3INPUT_LINEANGLE,
        TXT_3INPUT_SQRT_ESTIMATE,
        TXT_NINPUT_DEGREE,
        TXT_NINPUT_FRACTION_MIX,
        TXT_NINPUT_DEGREE_RANDOM,
        MIX_MC_FRACTION,
        MIX_TIME,
        MIX_MC_WHOLENUM,
        MIX_MC_COORDINATE,
        MIX_MC_3COORDINATE,
        MIX_FRACTION_EXCLUSIVE,
        MIX_COORDINATE_EXCLUSIVE,
        MIX_2INPUT_EXCLUSIVE_RANDOM,
        MIX_2INPUT_EXCLUSIVE,
        MIX_MC_2FRACTION,
        MIX_PROOF,
        MIX_MC_MULTIPLE,
    };

    // Plain unsigned numbers, not an enum, so the compiler cannot tell this pair from the cursor
    // values: UPPERCASE and CURSOR_TEXTBOX are both 1.
    static constexpr unsigned LOWERCASE = 0;
    static constexpr unsigned UPPERCASE = 1;

    // The cursor numbers start at 1, so a variable initialised to 0 matches none of the three.
    static constexpr unsigned CURSOR_TEXTBOX = 1;
    static constexpr unsigned CURSOR_CORRECT = 2;
    static constexpr unsigned CURSOR_CUSTOM = 3;

    // The compiler resolves this escape to the character itself, whereas PI_UNICODE doubles the
    // backslash and keeps the escape as text, so the two never compare equal. A string_view counts
    // bytes: in UTF-8, size() is 2 here and 3 for each of the next two symbols, so code that cuts
    // text must not treat them as single chars.
    static constexpr std::string_view PI = "\u03C0";
    static constexpr std::string_view ANGLE = "\u2220";
    static constexpr std::string_view TRIANGLE = "\u25B3";
    // The escape with which an expected answer may write pi, as six characters.
    static constexpr std::string_view PI_UNICODE = "\\u03C0";
};

} // namespace qv
