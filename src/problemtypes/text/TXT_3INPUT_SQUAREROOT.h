#pragma once

#include "problemtypes/text/TXT_NINPUT_SQUAREROOT.h"

namespace qv {

// A coefficient, a raised index and a radicand.
class TXT_3INPUT_SQUAREROOT : public TXT_NINPUT_SQUAREROOT {
public:
    using TXT_NINPUT_SQUAREROOT::TXT_NINPUT_SQUAREROOT;

    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
