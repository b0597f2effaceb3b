#pragma once

#include <string>

#include "platform/codec/Json.h"
#include "platform/display/Geometry.h"

namespace qv::ebook {

// The search field's settings, from a copy of a plain settings object; each
// missing or odd value takes its default.
class InputConfig {
public:
    explicit InputConfig(const Json& settings = Json::object());
    const std::string& defaultText() const { return _defaultText; } // the label of an empty field
    // The cross clears the field itself instead of reporting.
    bool standalone() const { return _standalone; }
    // A tap on the field's back opens the search too.
    bool fullInteractive() const { return _fullInteractive; }
    double crossOffset() const { return _crossOffset; }             // between the counter and the cross
    platform::Point labelOffset() const { return _labelOffset; }    // of the label from the magnifier
    InputConfig clone() const { return InputConfig(_data); }

private:
    Json _data;
    std::string _defaultText;
    bool _standalone, _fullInteractive;
    double _crossOffset;
    platform::Point _labelOffset;
};

} // namespace qv::ebook
