/*
 * Handles an answer that is a coefficient followed by pi. normalForm brings the stored entry to
 * one spelling, which both reCalcScore and setDisplay use, so the score and the card agree. The pi
 * button follows the input's state: enabled with it, listened to with it, and shown only while the
 * answer is being worked on.
 */
#include "problemtypes/text/TXT_1INPUT_PI.h"

#include "components/FauxTextInputs.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

std::string TXT_1INPUT_PI::normalForm() const
{
    std::string e = entries().empty() ? std::string() : entries().front();
    size_t escape = e.find(PS::PI_UNICODE);
    // Anything after the escape is dropped: the text before it is kept and the pi character is put
    // in its place.
    if (escape != std::string::npos)
        return e.substr(0, escape) + std::string(PS::PI);
    if (e.size() >= PS::PI.size() && e.compare(e.size() - PS::PI.size(), PS::PI.size(), PS::PI) == 0)
        return e;
    if (e.empty())
        return std::string(PS::PI);
    // The last character stands for pi (a whole UTF-8 character).
    size_t last = e.size() - 1;
    // UTF-8 continuation bytes have the top bits 10, so this steps back to the character's first
    // byte; "12x" becomes 12 and pi.
    while (last > 0 && (static_cast<unsigned char>(e[last]) & 0xC0) == 0x80)
        --last;
    return e.substr(0, last) + std::string(PS::PI);
}

int TXT_1INPUT_PI::reCalcScore()
{
    // front() needs at least one answer, so none scores 0.
    if (rawUserAnswer.empty())
        return 0;
    return PSAnswerCheck::matchRandom(rawUserAnswer.front(), {normalForm()}) ? 1 : 0;
}

void TXT_1INPUT_PI::enableInput(bool on)
{
    TXT_PARENT::enableInput(on);
    if (!userInput)
        return;
    auto button = userInput->childByName("piButton");
    if (auto state = std::dynamic_pointer_cast<platform::StateButton>(button))
        state->setEnabled(on);
    else if (button)
        button->setMouseEnabled(on);
}

void TXT_1INPUT_PI::addUserEvents(bool on)
{
    TXT_PARENT::addUserEvents(on);
    if (!userInput)
        return;
    // Clearing first keeps a repeated call with true from stacking click listeners, which would
    // run the handler several times per click.
    _piListeners.clear();
    auto button = userInput->childByName("piButton");
    if (!button)
        return;
    if (on)
        _piListeners.listen(*button, platform::InputEvents::CLICK, [this](platform::Event&) { piClickHandler(); });
}

void TXT_1INPUT_PI::piClickHandler()
{
    auto field = boxField(1);
    if (!field)
        return;
    // Never a second pi in the box.
    if (field->text().find(PS::PI) == std::string::npos && PSUtility::fauxTextInputs())
        PSUtility::fauxTextInputs()->handleExternalInput(std::string(PS::PI));
    // Focus goes back to the box even when no pi was added, since the click was on the button.
    if (auto* stage = field->stage())
        stage->setFocus(field.get());
}

void TXT_1INPUT_PI::setUserAnswer(const std::string& answer, bool working)
{
    TXT_PARENT::setUserAnswer(answer, working);
    if (!userInput)
        return;
    if (auto button = userInput->childByName("piButton"))
        button->setVisible(working);
}

void TXT_1INPUT_PI::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    generalCard(card, answer, normalForm(), correct, complete, "; ");
}

} // namespace qv
