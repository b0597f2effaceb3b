/*
 * Holds the state and steps the problem types share: the panel, the problem, the answer parts and
 * a cached score. An answer arrives either as text through checkCorrect or as parts a type has
 * read before calling submitAnswer, and both paths score through calcScore. Outcomes leave as
 * events. problemInfo is kept non-null throughout, since methods use it unchecked.
 */
#include "problemtypes/PROBLEM_PARENT.h"

#include "components/FauxTextInputs.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "popups/PopupManager.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/SubmitAnswerEvent.h"
#include "views/base/ScreenServices.h"

namespace qv {

using platform::Clip;

// The policy is kept by reference, so it must outlive the object, as the static constants do.
PROBLEM_PARENT::PROBLEM_PARENT(std::shared_ptr<Clip> mainMovie, std::shared_ptr<Clip> userInput,
    bool isSubmitActive, const AnswerPolicy& policy)
    : mainMovie(std::move(mainMovie))
    , userInput(std::move(userInput))
    , problemInfo(PSUtility::getProblemData())
    , isSubmitActive(isSubmitActive)
    , _policy(policy)
{
    // Types read the problem unconditionally; an empty one stands in when the navigator set none.
    if (!problemInfo)
        problemInfo = std::make_shared<Problem>();
}

PROBLEM_PARENT::~PROBLEM_PARENT() = default;

// ---- The glue.

void PROBLEM_PARENT::lock()
{
    // In the null state neither the boxes nor the listeners are touched.
    if (nullState)
        return;
    clearForLock();
    enableInput(false);
}

void PROBLEM_PARENT::removeListeners()
{
    if (nullState)
        return;
    addUserEvents(false);
}

std::vector<int> PROBLEM_PARENT::getCursorArray() const
{
    return problemInfo->cursorArray;
}

std::string PROBLEM_PARENT::serializeUserAnswer() const
{
    // Joins the parts as they stand now, including any rewriting done by the scoring rule.
    return PSUtility::join(rawUserAnswer, "@");
}

std::string PROBLEM_PARENT::serializeCorrectAnswer() const
{
    return PSUtility::join(problemInfo->correctArray, "@");
}

void PROBLEM_PARENT::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct,
    bool complete)
{
    cleanupFeedbackGraphics(card);
    PSDisplay::displayGeneral(card, answer, serializeCorrectAnswer(), correct, complete);
}

void PROBLEM_PARENT::setUserInput(std::shared_ptr<Clip> panel)
{
    // Listeners come off while userInput still names the old panel. initConstructor then runs
    // again, so a type's version must bear repeated calls.
    if (userInput && listening)
        addUserEvents(false);
    userInput = std::move(panel);
    initConstructor();
}

const ScreenServices& PROBLEM_PARENT::services() const { return ScreenServices::orNone(_services); }

std::shared_ptr<QVSmallKeyPad> PROBLEM_PARENT::shownKeypad() const
{
    auto popups = services().popups();
    return popups ? popups->popupKeyboardSmall() : nullptr;
}

void PROBLEM_PARENT::dispose()
{
    // This does not look at listening, so addUserEvents(false) must also work when no listeners
    // are on.
    if (userInput)
        addUserEvents(false);
    playingChecked = nullptr;
    mainMovie.reset();
    userInput.reset();
    // An empty problem replaces the old one, so getCursorArray and the like still work after
    // disposal.
    problemInfo = std::make_shared<Problem>();
}

// ---- Scoring.

int PROBLEM_PARENT::checkCorrect(const std::string& answer)
{
    rawUserAnswer = PSUtility::split(answer, "@");
    return calcScore();
}

int PROBLEM_PARENT::calcScore()
{
    // The optional starts empty, so the first call runs the rule even for an empty list. Only the
    // parts are compared; a change in the problem alone does not run it again.
    if (!_calcAnswer || *_calcAnswer != rawUserAnswer) {
        ++_ruleRuns;
        // Kept before the rule runs: a rule may rewrite the parts (capitals).
        _calcAnswer = rawUserAnswer;
        _calculatedScore = reCalcScore();
    }
    return _calculatedScore;
}

int PROBLEM_PARENT::reCalcScore()
{
    return 0;
}

// ---- Submit.

bool PROBLEM_PARENT::needsCommaUseWarning()
{
    // Choice parts are masked first, so a comma in an option's text raises no warning.
    return _policy.commaWarning && hasOneTimeCommaWarning &&
           PSUtility::hasCommaMisuse(withoutChoices(rawUserAnswer, choiceParts(rawUserAnswer)));
}

// The order matters: a refused answer leaves the panel enabled for another try, while an accepted
// one disables input and closes the keypad's boxes before listeners get the score.
void PROBLEM_PARENT::submitAnswer()
{
    if (playingChecked && playingChecked())
        return;
    if (isAnswerMissing()) {
        send(SubmitAnswerEvent::ERROR_ANSWER, 0, missingLabel());
        return;
    }
    if (needsCommaUseWarning()) {
        // Cleared before sending, so the next submit goes through even with the comma still there.
        hasOneTimeCommaWarning = false;
        send(SubmitAnswerEvent::COMMA_WARNING, 0, std::string(PopupLabel::PS_COMMA_WARNING));
        return;
    }
    enableInput(false);
    if (typedOnKeypad())
        if (auto& faux = PSUtility::fauxTextInputs())
            faux->exit();
    send(SubmitAnswerEvent::SUBMIT_ANSWER, calcScore());
    afterSubmit();
}

void PROBLEM_PARENT::send(std::string_view type, int score, std::optional<std::string> label)
{
    SubmitAnswerEvent event(type, score, std::move(label));
    dispatchEvent(event);
}

std::vector<std::string> PROBLEM_PARENT::withoutChoices(std::vector<std::string> parts, const std::set<size_t>& at)
{
    for (size_t i : at) {
        // Works on a copy, leaving the real answer intact: {"3", "1,000"} with index 1 gives {"3",
        // "choice"}. Indexes past the end are skipped.
        if (i < parts.size())
            parts[i] = "choice";
    }
    return parts;
}

// ---- Boxes and cards.

void PROBLEM_PARENT::setBlankText()
{
    // Boxes count from 1; a number without a field is passed over.
    for (unsigned n = 1; n <= textCount; ++n) {
        if (auto field = boxField(static_cast<int>(n)))
            field->setText("");
    }
}

std::shared_ptr<platform::TextBox> PROBLEM_PARENT::boxField(int number) const
{
    return PSUtility::boxTextField(userInput, number);
}

std::string PROBLEM_PARENT::convertCase(const std::string& text) const
{
    if (problemInfo->caseConvert == static_cast<int>(PS::LOWERCASE))
        return PSUtility::lowerCase(text);
    if (problemInfo->caseConvert == static_cast<int>(PS::UPPERCASE))
        return PSUtility::upperCase(text);
    // Any other setting leaves the text as typed.
    return text;
}

void PROBLEM_PARENT::cleanupFeedbackGraphics(const std::shared_ptr<Clip>& card)
{
    PSDisplay::cleanupFeedbackGraphics(card);
}

void PROBLEM_PARENT::markupCard(const std::shared_ptr<Clip>& card, bool complete, bool correct,
    const std::string& answerTemplate, const std::vector<std::string>& answerValues,
    const std::vector<std::string>& correctValues, const std::string& correctTemplate, double size)
{
    if (!card)
        return;
    PSDisplay::showFrame(card, "TXT_NINPUT_CUSTFB");
    // Cleaning comes before drawing, so a card shown again does not pile up renderings.
    cleanupFeedbackGraphics(card);
    PSDisplay::dynamicDisplay(card, complete, correct, answerTemplate, answerValues, correctValues, correctTemplate,
        size);
}

} // namespace qv
