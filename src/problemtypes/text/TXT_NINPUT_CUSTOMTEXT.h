#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Any number of boxes shown through a template of the problem: "{0}", "{1}", ... stand for the parts.
class TXT_NINPUT_CUSTOMTEXT : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    static std::string fillTemplate(const std::string& pattern, const std::vector<std::string>& parts);
};

} // namespace qv
