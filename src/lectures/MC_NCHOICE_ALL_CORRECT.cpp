#include "lectures/MC_NCHOICE_ALL_CORRECT.h"

#include "lectures/LectureUtility.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"

namespace qv {

void MC_NCHOICE_ALL_CORRECT::start()
{
    optionCount = LectureUtility::getMCOptionsCount(*mainMovie);
    for (int k = 1; k <= optionCount; ++k)
        if (auto option = mainMovie->childByName("button" + std::to_string(k)))
            _options.add(*option, platform::InputEvents::CLICK, [this](platform::Event&) {
                if (_ended)
                    return;
                end();
                LectureUtility::playSoundResponse(true);
            });
}

void MC_NCHOICE_ALL_CORRECT::end()
{
    _ended = true;
    _options.clear();
    for (int k = 1; k <= optionCount; ++k)
        if (auto option = mainMovie->childByName("button" + std::to_string(k)))
            LectureUtility::setOptionEnabled(*option, false);
}

} // namespace qv
