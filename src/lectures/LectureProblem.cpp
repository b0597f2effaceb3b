/*
 * Turns a question's configured answer into the record that the rest of the lecture code reads and
 * updates. The answer is unescaped, then parsed as a JSON array or wrapped as the single entry of
 * one, so readers meet one shape. The first expected lengths come from that array;
 * LectureUtility::populateCursorArray may replace them once the question's inputs are known.
 */
#include "lectures/LectureProblem.h"

#include "lectures/LC.h"
#include "lectures/LectureAnswerCheck.h"
#include "model/data/LecProbConfig.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "platform/text/Utf8.h"
#include "utils/QVString.h"

namespace qv {

LectureProblem::LectureProblem() : correctArrayHolder(std::make_unique<Json>(Json::array())) {}

LectureProblem::~LectureProblem() = default;

std::shared_ptr<LectureProblem> LectureProblem::make(int pnum, const std::string& type, const std::string& answer,
                                                     int commutative, std::string* error)
{
    auto record = std::make_shared<LectureProblem>();
    record->problemID = std::to_string(pnum);
    record->problemType = type;
    record->commutative = commutative;
    record->cursorType = LC::CURSOR_TEXTBOX;
    // The bracket test and the parser both work on the unescaped text. A plain 42 becomes one
    // entry and gives the lengths {2}; an empty text still becomes one entry, with length 0, so
    // the array isn't left without elements.
    std::string text = QVString::unescape(answer);
    if (!text.empty() && text[0] == '[') {
        Json parsed = platform::parseJson(text);
        if (parsed.is_discarded() || !parsed.is_array()) {
            if (error)
                *error = "the answer is not a JSON array: " + text;
            return nullptr;
        }
        *record->correctArrayHolder = std::move(parsed);
    } else {
        record->correctArrayHolder->push_back(text);
    }
    record->cursorArray = record->builtLengths();
    return record;
}

std::shared_ptr<LectureProblem> LectureProblem::fromConfig(const LecProbConfig& config, std::string* error)
{
    auto record = make(config.pnum, config.name.value_or(""), config.answer.value_or(""), config.commutative, error);
    if (record)
        record->lti = config.lti;
    return record;
}

std::vector<int> LectureProblem::builtLengths() const
{
    std::vector<int> out;
    for (const auto& e : correctArray()) {
        if (e.is_array())
            out.push_back(int(e.size()));
        else
            out.push_back(int(platform::Utf8::decode(LectureAnswerCheck::entryText(e)).size()));
    }
    return out;
}

} // namespace qv
