#pragma once

#include "platform/events/ListenerScope.h"
#include "problemtypes/TXT_PARENT.h"

namespace qv {

// A typed answer steered by the problem's metadata: a markup template for the card, exchangeable groups of boxes, a rounding test, and an answer button that stands for a fixed answer.
class TXT_NINPUT_CUSTFB : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void initConstructor() override;
    void addUserEvents(bool on) override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    bool isMissingInput() override;
    void handleFauxTextChangeEvent() override;
    void submitClickHandler() override;

    // The answer button's text, or none when the metadata offers no button.
    std::optional<std::string> buttonText() const;
    std::vector<std::string> groups() const;
    std::string feedbackFormat() const;
    // The card's font size for a header, template and correct values.
    static double fontSizeFor(const std::string& text);
    void chooseButton(bool on);

    bool hasButtonSelection = false;
    bool jumpCode = true;
    platform::ListenerScope _buttonListeners;
};

} // namespace qv
