#pragma once

#include <any>
#include <string>

namespace qv {

// One radio option of an alert: what the caller reads back, and its text.
struct RadioButtonConfig {
    std::any id;
    std::string label;

    std::string toString() const;
};

} // namespace qv
