/*
 * Ends on the first tap on a numbered option and reports it as right, without looking at the
 * record.
 */
#include "lectures/MC_NCHOICE_ALL_CORRECT.h"

#include "lectures/LectureUtility.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"

namespace qv {

void MC_NCHOICE_ALL_CORRECT::start()
{
    optionCount = LectureUtility::getMCOptionsCount(*mainMovie);
    for (const auto& option : numberedOptions())
        _options.listen(*option, platform::InputEvents::CLICK, [this](platform::Event&) {
            if (_ended)
                return;
            // Closing comes before the verdict, so a further tap finds _ended set and cannot give
            // a second one.
            end();
            LectureUtility::playSoundResponse(true);
        });
}

void MC_NCHOICE_ALL_CORRECT::end()
{
    _ended = true;
    _options.clear();
    for (const auto& option : numberedOptions())
        LectureUtility::setOptionEnabled(*option, false);
}

} // namespace qv
