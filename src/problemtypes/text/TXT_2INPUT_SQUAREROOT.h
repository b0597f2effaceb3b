#pragma once

#include "problemtypes/text/TXT_NINPUT_SQUAREROOT.h"

namespace qv {

// A coefficient (or a root's index) and a radicand.
class TXT_2INPUT_SQUAREROOT : public TXT_NINPUT_SQUAREROOT {
public:
    using TXT_NINPUT_SQUAREROOT::TXT_NINPUT_SQUAREROOT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
