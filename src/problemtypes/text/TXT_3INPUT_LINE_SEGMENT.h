#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Three segment names in any order, each read in either direction; typed in capitals.
class TXT_3INPUT_LINE_SEGMENT : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void initConstructor() override;
    void init() override;
    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
