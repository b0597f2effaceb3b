/*
 * Runs the launch panel of a proof problem, which starts the proof and shows stored results but
 * does no answering itself. Binding wraps the start clip in a button whose click becomes a
 * bubbling event on the panel. The button and its listener are held as a pair, released by
 * unbind() on rebinding, disposal and destruction.
 */
#include "problemtypes/proof/MIX_PROOF.h"

#include "components/ui/MovieButton.h"
#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"

namespace qv {

MIX_PROOF::~MIX_PROOF()
{
    unbind();
}

// Can run repeatedly, as a second call finds no button. The listener is dropped before the button
// it listens to is disposed.
void MIX_PROOF::unbind()
{
    if (startButton) {
        _startListeners.clear();
        startButton->dispose();
    }
    startButton.reset();
    theoremButton.reset();
}

void MIX_PROOF::initConstructor()
{
    MIX_PARENT::initConstructor();
    // Releases the button of an earlier call before a new one is wrapped around the clip.
    unbind();
    if (!userInput)
        return;
    if (auto start = userInput->childAs<platform::Clip>("startBTN")) {
        startButton = std::make_shared<MovieButton>(start);
        // Held weakly so the listener does not keep the panel alive; a click after the panel is
        // gone does nothing.
        std::weak_ptr<platform::Clip> panel = userInput;
        _startListeners.listen(*startButton, MovieButton::MOVIE_BUTTON_CLICK, [panel](platform::Event&) {
            // Bubbles through the navigator to the view, which opens the proof.
            if (auto p = panel.lock())
                p->dispatch(std::string(QVEvents::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT), true);
        });
    }
    // Nothing shows a theorem: a button that does nothing is not offered.
    theoremButton = userInput->childByName("theoremBTN");
    if (theoremButton)
        theoremButton->setVisible(false);
}

bool MIX_PROOF::isValidInput() const
{
    return userInput && userInput->childByName("startBTN") != nullptr;
}

// Fields are numbered from 1 and parts from 0, so "3@7" puts "3" in field 1 and "7" in field 2.
// Filling ends at the first missing field or after 29, and the working flag makes no difference.
void MIX_PROOF::setUserAnswer(const std::string& answer, bool)
{
    if (!userInput)
        return;
    if (auto button = userInput->childByName("button1"))
        button->setVisible(false);
    auto parts = PSUtility::split(answer, "@");
    for (size_t n = 1; n <= parts.size() && n <= 29; ++n) {
        auto field = PSUtility::boxTextField(userInput, static_cast<int>(n));
        if (!field)
            break;
        field->setText(parts[n - 1]);
    }
}

void MIX_PROOF::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
    bool complete)
{
    if (!card)
        return;
    PSDisplay::showFrame(card, "begin");
    auto content2 = card->childAs<platform::TextBox>("content2");
    // Three cases: an incomplete problem gets the answer sentence, centred and wrapped; a complete
    // and correct one gets an empty text; a complete but wrong one keeps what the card already
    // holds.
    if (content2 && !complete) {
        content2->setMultiline(true);
        content2->setWordWrap(true);
        auto format = content2->defaultTextFormat();
        format.align = platform::TextAlign::Center;
        content2->setDefaultTextFormat(format);
        content2->setText(PSDisplay::getAnswerString(correct, complete, answer, serializeCorrectAnswer()));
    } else if (content2 && correct) {
        content2->setText("");
    }
    if (auto score = card->childByName("totalScore"))
        score->setVisible(complete);
}

void MIX_PROOF::dispose()
{
    // The button goes before the base's own disposal runs.
    unbind();
    MIX_PARENT::dispose();
}

} // namespace qv
