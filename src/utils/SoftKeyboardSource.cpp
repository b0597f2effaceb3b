/*
 * Keeps the two keypad flags exclusive: true clears the other, false leaves it alone, so both may
 * be false.
 */
#include "utils/SoftKeyboardSource.h"

namespace qv {

void SoftKeyboardSource::setUserOpenedLessonKeypad(bool value)
{
    _userOpenedLessonKeypad = value;
    if (value)
        _userClosedLessonKeypad = false;
}

void SoftKeyboardSource::setUserClosedLessonKeypad(bool value)
{
    _userClosedLessonKeypad = value;
    if (value)
        _userOpenedLessonKeypad = false;
}

} // namespace qv
