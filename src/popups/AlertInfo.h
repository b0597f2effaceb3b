#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "popups/RadioButtonConfig.h"

namespace qv {

// The caller records an alert is filled from.
struct AlertCheckboxInfo {
    std::string label; // the checkbox shows only when this is not empty
    std::function<void(bool checked)> callback;
};

struct AlertButtonInfo {
    std::string label;                                    // a line break makes two lines
    std::function<void(const std::string& name)> callback; // gets the button clip's name
    std::optional<double> scale;                          // 2 when absent
    std::string name;                                     // the clip's name; automatic when empty
};

// Everything showWithData hands to the alert.
struct AlertData {
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::optional<AlertCheckboxInfo> checkbox;
    std::optional<std::vector<RadioButtonConfig>> radioButtons;
    std::optional<std::vector<AlertButtonInfo>> buttons;
    std::optional<double> fontSize;
    std::optional<double> leading;
    std::optional<double> buttonsGap;
};

} // namespace qv
