#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/codec/JsonFwd.h"

namespace qv {

class PSProbConfig;

// One problem's configuration as the problem types read it: the type name,
// the expected parts, the option texts or the metadata object, and the box
// lengths that typing derives from the expected parts.
class Problem {
public:
    Problem();
    // Throws std::invalid_argument when the answer or the choices begin with
    // "[" or "{" but are not valid JSON of the expected kind.
    explicit Problem(const PSProbConfig& record);
    ~Problem();
    Problem(const Problem&);
    Problem& operator=(const Problem&);

    std::string problemType;
    std::vector<std::string> correctArray;
    int cursorType = 2;
    std::vector<int> cursorArray;
    // -1 where a box has no expected part and never moves on by itself.
    std::vector<int> jumpArray;
    int caseConvert = -1;
    std::vector<std::string> correctOptions;
    // Null unless the choices field held an object.
    std::shared_ptr<Json> metaDataObj;
    unsigned maxChars = 0;
    int commutative = 0;

    // Box limits and jump lengths for boxCount boxes.
    void populateCursorArray(int boxCount, bool trickInputs = false);
};

} // namespace qv
