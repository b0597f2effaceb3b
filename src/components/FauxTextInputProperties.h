#pragma once

#include <string>

namespace qv {

// The record of one faux input; the inputs hand out the live record.
struct FauxTextInputProperties {
    static constexpr int MAX_CHARS = 100;

    bool promptActive = true;
    bool isPassword = false;
    bool passwordRevealed = false;
    std::string passwordString; // the real text; every edit stores it, only password fields read it
    int maxCharacters = MAX_CHARS;
    std::string assetName;      // the box clip's instance name
    std::string textValue;      // as last fetched, or shown after a reveal change
};

} // namespace qv
