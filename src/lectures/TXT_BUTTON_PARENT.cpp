/*
 * Gives typed questions their ways to submit: a tap on button1, Enter in the faux inputs, or the
 * Enter key on a clip without that button. Each leads to processAnswer(). Tap and key are set up
 * in wireJudging, the faux Enter in addUserEvents, which needs the inputs that prepareInputs
 * makes. stopInputs locks the faux inputs and ends the listening.
 */
#include "lectures/TXT_BUTTON_PARENT.h"

#include "components/FauxTextInputs.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "platform/display/Clip.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "platform/input/KeyEvent.h"
#include "utils/QVUtils.h"

namespace qv {

using platform::DisplayItem;
using platform::Event;

namespace {
// Clips and state buttons have an enabled flag of their own beside the mouse flag, so both are
// set.
void setEnabled(DisplayItem& item, bool on)
{
    if (auto* clip = dynamic_cast<platform::Clip*>(&item))
        clip->setEnabled(on);
    else if (auto* button = dynamic_cast<platform::StateButton*>(&item))
        button->setEnabled(on);
    item.setMouseEnabled(on);
}
} // namespace

void TXT_BUTTON_PARENT::prepareInputs()
{
    if (problemInfo)
        LectureUtility::populateCursorArray(*problemInfo, *mainMovie, textCount);
    // Made after the lengths: their maximums are the populated lengths.
    if (LectureUtility::isUsingFauxInput())
        LectureUtility::initFauxInputs();
}

void TXT_BUTTON_PARENT::wireJudging()
{
    if (auto button = mainMovie->childByName("button1")) {
        // A shadowed go button takes taps on its pressed shape, not on its shadow.
        QVUtils::fixGoButton(button.get());
        _button.listen(*button, platform::InputEvents::CLICK, [this](Event&) { processAnswer(); });
        // _enter holds this removal listener when there is a button, and the key listener when
        // there is none. The target check passes over removals of other items whose events reach
        // the button.
        _enter.listen(*button, platform::DisplayEvents::REMOVED_FROM_STAGE, [this, raw = button.get()](Event& e) {
            if (e.target() == raw)
                addUserEvents(false);
        });
    } else {
        _enter.listen(*mainMovie, platform::InputEvents::KEY_UP, [this](Event& e) {
            // Key code 13 is Enter.
            if (auto* key = dynamic_cast<platform::KeyEvent*>(&e); key && key->keyCode() == 13)
                processAnswer();
        });
    }
}

void TXT_BUTTON_PARENT::addUserEvents(bool on)
{
    LectureTextQuestion::addUserEvents(on);
    if (on && LectureUtility::isUsingFauxInput())
        if (auto* faux = LectureUtility::fauxTextInputs())
            _inputs.listen(*faux, FauxTextInputs::EVENT_ENTER_PRESS, [this](Event&) { processAnswer(); });
    if (!on) {
        if (auto button = mainMovie->childByName("button1")) {
            _button.clear();
            setEnabled(*button, false);
        }
    }
}

void TXT_BUTTON_PARENT::stopInputs()
{
    if (LectureUtility::isUsingFauxInput())
        if (auto* faux = LectureUtility::fauxTextInputs())
            faux->setLock(true);
    addUserEvents(false);
    // addUserEvents(false) leaves _enter listening, so stopping has to clear it here.
    _enter.clear();
}

} // namespace qv
