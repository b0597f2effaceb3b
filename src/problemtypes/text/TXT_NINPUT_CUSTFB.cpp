/*
 * Runs a typed answer whose behaviour is set by the problem's metadata. Input comes either from
 * the boxes or from an answer button, and hasButtonSelection records which one holds. Choosing the
 * button empties the boxes, and typing in a box releases the button. Submitting then reads the
 * boxes only if the button is off. Scoring and the card both work from the metadata, with defaults
 * where a key is absent.
 */
#include "problemtypes/text/TXT_NINPUT_CUSTFB.h"

#include <algorithm>

#include "components/FauxTextInputs.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

namespace {

// Returns a pointer into the metadata itself, not a copy, so it must not outlive that object or a
// change to it. Null covers absent metadata, metadata that is not an object and a missing key
// alike.
const Json* metaKey(const std::shared_ptr<Json>& meta, const char* key)
{
    if (!meta || !meta->is_object())
        return nullptr;
    auto it = meta->find(key);
    return it == meta->end() ? nullptr : &*it;
}

// Zero, null, an empty string and the text "false" count as false. Other strings count as true,
// even "0", and so do arrays and objects, even empty ones.
bool trueLike(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string())
        return !value.get<std::string>().empty() && value.get<std::string>() != "false";
    return !value.is_null();
}

} // namespace

void TXT_NINPUT_CUSTFB::initConstructor()
{
    TXT_PARENT::initConstructor();
    // The mere presence of the key turns off automatic jumping between boxes, whatever its value.
    jumpCode = metaKey(problemInfo->metaDataObj, "exchangeableGroups") == nullptr;
}

std::optional<std::string> TXT_NINPUT_CUSTFB::buttonText() const
{
    const Json* buttons = metaKey(problemInfo->metaDataObj, "buttons");
    // Only the first element is used, and it must be a string; anything else means there is no
    // button.
    if (!buttons || !buttons->is_array() || buttons->empty() || !(*buttons)[0].is_string())
        return std::nullopt;
    return (*buttons)[0].get<std::string>();
}

std::vector<std::string> TXT_NINPUT_CUSTFB::groups() const
{
    std::vector<std::string> out;
    const Json* list = metaKey(problemInfo->metaDataObj, "exchangeableGroups");
    if (list && list->is_array()) {
        for (const Json& g : *list) {
            if (g.is_string())
                out.push_back(g.get<std::string>());
        }
    }
    return out;
}

std::string TXT_NINPUT_CUSTFB::feedbackFormat() const
{
    const Json* format = metaKey(problemInfo->metaDataObj, "fbFormat");
    if (format && format->is_string())
        return format->get<std::string>();
    // Without a template the card still shows every box, one after another.
    std::vector<std::string> q;
    // Gives "#Q[1]; #Q[2]" for two boxes, and still one box when textCount is 0.
    for (size_t i = 1; i <= std::max<size_t>(textCount, 1); ++i)
        q.push_back("#Q[" + std::to_string(i) + "]");
    return PSUtility::join(q, "; ");
}

double TXT_NINPUT_CUSTFB::fontSizeFor(const std::string& text)
{
    long hashes = std::count(text.begin(), text.end(), '#');
    // Discounts three characters for each '#' and three more, as markup takes up no room on the
    // card. With 80 characters and 4 hashes, 80 - 15 = 65, which is not above 65 and gives size
    // 22; one more character gives 18. The signed type lets a very short text go below zero and
    // still get 24.
    long length = static_cast<long>(text.size()) - 3 * (hashes + 1);
    if (length > 65)
        return 18;
    if (length > 50)
        return 22;
    return 24;
}

void TXT_NINPUT_CUSTFB::addUserEvents(bool on)
{
    TXT_PARENT::addUserEvents(on);
    if (!userInput)
        return;
    // Cleared before listening again, so repeated calls do not stack handlers; with on false, the
    // loop adds none and the buttons stay unheard.
    _buttonListeners.clear();
    for (const char* name : {"piButton", "inputGroup1b"}) {
        auto item = userInput->childByName(name);
        if (!item)
            continue;
        if (!on)
            continue;
        bool pi = std::string(name) == "piButton";
        _buttonListeners.listen(*item, platform::InputEvents::CLICK, [this, pi](platform::Event&) {
            if (!pi) {
                auto toggle = userInput->childAs<Clip>("inputGroup1b");
                // Frame 1 is the unselected state and frame 2 the selected one, so a click flips
                // it. Without a toggle clip the click counts as selecting.
                chooseButton(!toggle || toggle->currentFrame() == 1);
                return;
            }
            auto& faux = PSUtility::fauxTextInputs();
            if (!faux)
                return;
            auto last = faux->getLastSelectedTextField();
            auto field = last ? last->childAs<TextBox>("textBox") : nullptr;
            if (!field)
                return;
            // Pi goes in only if the box does not hold it yet, so repeated clicks add it once.
            if (field->text().find(PS::PI) == std::string::npos)
                faux->handleExternalInput(std::string(PS::PI));
            // Returns focus to the box so that typing can go on after the click.
            if (auto* stage = field->stage())
                stage->setFocus(field.get());
        });
    }
}

void TXT_NINPUT_CUSTFB::chooseButton(bool on)
{
    auto toggle = userInput ? userInput->childAs<Clip>("inputGroup1b") : nullptr;
    if (toggle)
        PSDisplay::showFrame(toggle, on ? 2 : 1);
    hasButtonSelection = on;
    std::optional<std::string> text = buttonText();
    if (on) {
        // The button's text becomes the entire answer and replaces whatever was typed; the boxes
        // are then emptied to match.
        rawUserAnswer = {text.value_or("")};
        for (unsigned n = 1; n <= textCount; ++n) {
            if (auto field = boxField(static_cast<int>(n)))
                field->setText("");
        }
    } else if (text) {
        // Removes just the parts equal to the button's text, leaving the others in order.
        rawUserAnswer.erase(std::remove(rawUserAnswer.begin(), rawUserAnswer.end(), *text), rawUserAnswer.end());
    }
}

bool TXT_NINPUT_CUSTFB::isMissingInput()
{
    // A chosen button leaves the boxes empty, so the parent's check applies only when no button is
    // selected.
    return !hasButtonSelection && TXT_PARENT::isMissingInput();
}

void TXT_NINPUT_CUSTFB::handleFauxTextChangeEvent()
{
    // Releases the button before the jump is considered, so this happens even when jumpCode is
    // off.
    if (hasButtonSelection)
        chooseButton(false);
    auto& faux = PSUtility::fauxTextInputs();
    if (!faux || !jumpCode)
        return;
    int active = faux->getActiveIndex();
    if (jumpDue(active))
        faux->advanceTo(active + 1);
}

void TXT_NINPUT_CUSTFB::submitClickHandler()
{
    // With the button chosen, rawUserAnswer already holds its text, and reading the emptied boxes
    // would overwrite it.
    if (!hasButtonSelection)
        rawUserAnswer = getRawUserAnswer();
    submitRawAnswer();
}

int TXT_NINPUT_CUSTFB::reCalcScore()
{
    const auto& expected = entries();
    const Json* round = metaKey(problemInfo->metaDataObj, "round");
    // The rounding test rejects an answer with more decimals than the most precise entry. For
    // entries "3.14" and "2.5" the limit is 2, so "3.142" scores 0 at once, while a part without a
    // point passes.
    if (round && trueLike(*round)) {
        int places = 0;
        for (const std::string& e : expected)
            places = std::max(places, PSUtility::decimalPlaces(e));
        for (const std::string& part : rawUserAnswer) {
            if (part.find('.') != std::string::npos && PSUtility::decimalPlaces(part) > places)
                return 0;
        }
    }
    std::vector<std::string> parts = PSUtility::numConvertEvalCheck(rawUserAnswer);
    // Groups are tested first, so with that key present neither the tolerance nor the exact
    // comparison is reached.
    if (metaKey(problemInfo->metaDataObj, "exchangeableGroups"))
        return PSAnswerCheck::matchGroup(parts, expected, groups()) ? 1 : 0;
    bool tolerance = std::any_of(expected.begin(), expected.end(),
        [](const std::string& e) { return e.find('#') != std::string::npos; });
    // A single entry with '#' sends all parts to matchRange, and a '$' in the card's template sets
    // its money flag.
    if (tolerance) {
        bool money = feedbackFormat().find('$') != std::string::npos;
        return PSAnswerCheck::matchRange(parts, expected, money) ? 1 : 0;
    }
    return PSAnswerCheck::matchExact(parts, expected, true, true, true) ? 1 : 0;
}

void TXT_NINPUT_CUSTFB::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct,
    bool complete)
{
    if (!card)
        return;
    PSDisplay::showFrame(card, "TXT_NINPUT_CUSTFB");
    cleanupFeedbackGraphics(card);
    std::vector<std::string> answerValues = PSUtility::split(answer, "@");
    std::vector<std::string> correctValues;
    // Shows the value without its tolerance: "5#0.1" becomes "5".
    for (const std::string& e : entries())
        correctValues.push_back(e.substr(0, e.find('#')));
    std::string answerTemplate = feedbackFormat();
    std::string correctTemplate = answerTemplate;
    if (std::optional<std::string> button = buttonText()) {
        // Each side chooses its template separately. If the button was pressed but the right
        // answer is typed values, the learner's side shrinks to one box while the correct side
        // keeps the full template.
        if (!answerValues.empty() && answerValues.front() == *button)
            answerTemplate = "#Q[1]";
        if (!entries().empty() && entries().front() == *button)
            correctTemplate = "#Q[1]";
    }
    // Measures the header, template and correct values; the learner's own values do not affect the
    // size.
    double size = fontSizeFor(PSDisplay::pickHeaderText(complete, correct) + answerTemplate
        + PSUtility::join(correctValues, ","));
    PSDisplay::dynamicDisplay(card, complete, correct, answerTemplate, answerValues, correctValues, correctTemplate,
        size);
}

void TXT_NINPUT_CUSTFB::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    if (auto button = userInput->childByName("button1"))
        button->setVisible(working);
    std::vector<std::string> parts = PSUtility::split(answer, "@");
    std::optional<std::string> text = buttonText();
    // An answer that starts with the button's text is restored on the toggle, anything else into
    // the boxes.
    if (text && !parts.empty() && parts.front() == *text) {
        if (auto toggle = userInput->childAs<Clip>("inputGroup1b"))
            PSDisplay::showFrame(toggle, 2);
        if (working)
            setWorkingCursorPosition(answer);
    } else {
        restoreParts(parts, working);
    }
    // The pi button is offered only while the problem is being worked on.
    if (auto pi = userInput->childByName("piButton"))
        pi->setVisible(working);
}

} // namespace qv
