#pragma once

#include "problemtypes/TXT_PARENT.h"
#include "problemtypes/TextFieldDecimalBar.h"

namespace qv {

// A repeating decimal: the decimal in box 1, the repeating digits in box 2, with a bar over them in the decimal.
class TXT_2INPUT_REPEATING : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void initConstructor() override;
    void enableInput(bool on) override;
    void setBlankText() override;
    void handleFauxTextChangeEvent() override;
    bool isMissingInput() override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

    const std::shared_ptr<TextFieldDecimalBar>& bar() const { return decimalBar; }

private:
    void attachBar();
    void markFromBoxes();

    std::shared_ptr<platform::TextBox> box1TF, box2TF;
    std::shared_ptr<TextFieldDecimalBar> decimalBar, userAnswerBar, correctAnswerBar;
};

} // namespace qv
