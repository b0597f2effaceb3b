/*
 * Judges from one entry's mark and try count whether the problem is closed and whether its second
 * chance was used up.
 */
#include "model/data/ProblemData.h"

namespace qv {

bool ProblemData::hasBeenAnswered() const
{
    if (field_problems == PROB_CORRECT)
        return true;
    const int lastTry = hasSecondChance ? MAX_ATTEMPTS : 1;
    return field_attempts == lastTry || field_problems == PROB_WRONG;
}

std::string ProblemData::usedSecondChance() const
{
    if (!hasSecondChance)
        return "N/A";
    return field_attempts == MAX_ATTEMPTS ? "Yes" : "No";
}

} // namespace qv
