#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// The name of an angle (or of a triangle), read in either direction; typed in capitals.
class TXT_1INPUT_ANGLE : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void initConstructor() override;
    void init() override;
    void handleTextChangeEvent(const std::shared_ptr<platform::TextBox>& field = nullptr) override;
    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
