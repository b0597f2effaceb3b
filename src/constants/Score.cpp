/*
 * Reduces raw marks to the three known ones and flips a mark; an empty raw value becomes "I".
 */
#include "constants/Score.h"

namespace qv {

void Score::setFromRawValue(std::string_view mark)
{
    if (mark == CORRECT || mark == INCORRECT || mark == INCOMPLETE)
        result = std::string(mark);
    else
        result = std::string(INCOMPLETE);
}

void Score::change() { result = std::string(result == CORRECT ? INCORRECT : CORRECT); }

} // namespace qv
