/*
 * Holds compile-time constants only, so comparing against them needs no object. The TXT_ and MC_
 * names are keys of the registry behind LectureClassFactory and must match it letter for letter;
 * the registry knows further types that have no constant here.
 */
#pragma once

#include <string_view>

namespace qv {

// The lecture questions' case and cursor modes and type names.
class LC {
public:
    static constexpr int LOWERCASE = 0;
    static constexpr int UPPERCASE = 1;
    // The modes are plain ints and their values overlap: UPPERCASE and CURSOR_TEXTBOX are both 1,
    // so the compiler cannot notice a case mode passed as a cursor mode.
    static constexpr int CURSOR_TEXTBOX = 1;
    static constexpr int CURSOR_CORRECT = 2;
    static constexpr int CURSOR_CUSTOM = 3;
    static constexpr std::string_view BONUS_ROUND_TUTORIAL = "BONUS_ROUND_TUTORIAL";

    static constexpr std::string_view TXT_NINPUT_NOBUTTON = "TXT_NINPUT_NOBUTTON";
    static constexpr std::string_view TXT_NINPUT_GROUPS = "TXT_NINPUT_GROUPS";
    static constexpr std::string_view TXT_NINPUT_PAIR_NOBUTTON = "TXT_NINPUT_PAIR_NOBUTTON";
    static constexpr std::string_view TXT_NINPUT_RANDOM_NOBUTTON = "TXT_NINPUT_RANDOM_NOBUTTON";
    static constexpr std::string_view TXT_NINPUT_BUTTON = "TXT_NINPUT_BUTTON";
    static constexpr std::string_view TXT_NINPUT_BUTTON_FORCED_COMMA = "TXT_NINPUT_BUTTON_FORCED_COMMA";
    static constexpr std::string_view TXT_NINPUT_PAIR_BUTTON = "TXT_NINPUT_PAIR_BUTTON";
    static constexpr std::string_view MC_NCHOICE = "MC_NCHOICE";
    static constexpr std::string_view MC_NCHOICE_NINPUT = "MC_NCHOICE_NINPUT";
    static constexpr std::string_view MC_NCHOICE_FACTOR = "MC_NCHOICE_FACTOR";
    static constexpr std::string_view MC_NCHOICE_ALL_CORRECT = "MC_NCHOICE_ALL_CORRECT";
    static constexpr std::string_view MC_CUSTOM = "MC_CUSTOM";
};

} // namespace qv
