#include "lectures/TXT_NOBUTTON_PARENT.h"

#include "components/FauxTextInputs.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"

namespace qv {

void TXT_NOBUTTON_PARENT::start()
{
    discoverInputs();
    applyOwnCursorArray();
    if (LectureUtility::isUsingFauxInput()) {
        // Made before the lengths are populated: their maximums are the
        // answers' lengths as built.
        std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
        LectureUtility::initFauxInputs([this, self] {
            if (self.lock())
                fauxInputCleanHandler();
        });
    }
    if (problemInfo)
        LectureUtility::populateCursorArray(*problemInfo, *mainMovie, textCount);
    if (!LectureUtility::isUsingFauxInput() && problemInfo)
        LectureUtility::assertCursorLength(*mainMovie, textCount, int(problemInfo->cursorArray.size()));
    focusFirst();
    listenToInputs();
    settings();
}

void TXT_NOBUTTON_PARENT::addUserEvents(bool on)
{
    LectureTextQuestion::addUserEvents(on);
    if (!on && LectureUtility::isUsingFauxInput())
        if (auto* faux = LectureUtility::fauxTextInputs())
            faux->setLock(true);
}

void TXT_NOBUTTON_PARENT::processAnswer()
{
    if (_judged)
        return;
    _judged = true;
    addUserEvents(false);
    verdictOnce();
}

} // namespace qv
