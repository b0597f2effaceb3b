/*
 * Prepares the inputs of a question that is judged once full. Faux inputs, where in use, are made
 * first and the cursor array is filled afterwards; otherwise the filled array's size goes to a
 * length check.
 */
#include "lectures/TXT_NOBUTTON_PARENT.h"

#include "components/FauxTextInputs.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"

namespace qv {

void TXT_NOBUTTON_PARENT::prepareInputs()
{
    if (LectureUtility::isUsingFauxInput()) {
        // Made before the lengths are populated: their maximums are the
        // answers' lengths as built.
        std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
        // The weak pointer is tested before the object is touched, so a late callback does nothing
        // once the question is gone.
        LectureUtility::initFauxInputs([this, self] {
            if (self.lock())
                fauxInputCleanHandler();
        });
    }
    if (problemInfo)
        LectureUtility::populateCursorArray(*problemInfo, *mainMovie, textCount);
    if (!LectureUtility::isUsingFauxInput() && problemInfo)
        LectureUtility::assertCursorLength(*mainMovie, textCount, int(problemInfo->cursorArray.size()));
}

void TXT_NOBUTTON_PARENT::addUserEvents(bool on)
{
    LectureTextQuestion::addUserEvents(on);
    // Turning events off also locks the faux inputs; turning them on leaves the lock alone here.
    if (!on && LectureUtility::isUsingFauxInput())
        if (auto* faux = LectureUtility::fauxTextInputs())
            faux->setLock(true);
}

} // namespace qv
