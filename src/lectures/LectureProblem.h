#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "platform/events/EventDispatcher.h"

namespace qv::platform {
class Clip;
}

namespace qv {

class LecProbConfig;

// The record of one lecture question, built from its configuration.
class LectureProblem : public platform::EventDispatcher {
public:
    static constexpr const char* EVENT_VIEW_LECTURE_NEXT_INPUT = "EVENT_VIEW_LECTURE_NEXT_INPUT";

    LectureProblem();
    ~LectureProblem() override;

    // nullptr with the reason when the answer begins with "[" but is no JSON array.
    static std::shared_ptr<LectureProblem> fromConfig(const LecProbConfig& config, std::string* error = nullptr);
    // The same from the parts, for tests and tools.
    static std::shared_ptr<LectureProblem> make(int pnum, const std::string& type, const std::string& answer,
                                                int commutative = 0, std::string* error = nullptr);

    bool needsKeyboard() const { return problemType.rfind("TXT", 0) == 0; }
    void sendNextInputEvent() { dispatch(EVENT_VIEW_LECTURE_NEXT_INPUT); }
    // The lengths of the expected answers as built: a text's characters, an
    // array's element count.
    std::vector<int> builtLengths() const;

    std::string problemID;
    std::string problemType;
    std::unique_ptr<Json> correctArrayHolder; // always an array
    int cursorType = 1;
    std::vector<int> cursorArray;
    int caseConvert = -1;
    std::string lti;
    int commutative = 0;
    std::string currentInput = "input1";
    std::shared_ptr<platform::Clip> movieClip;

    const Json& correctArray() const { return *correctArrayHolder; }
};

} // namespace qv
