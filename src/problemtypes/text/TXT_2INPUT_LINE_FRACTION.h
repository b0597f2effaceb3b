#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Two segment names over each other, each read in either direction.
class TXT_2INPUT_LINE_FRACTION : public TXT_PARENT {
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
