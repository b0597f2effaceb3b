#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// One answer (or one Bonus Round result) waiting for the server. It is set
// once, by the constructor; filling by name leaves it as it is.
class AnswerData : public FieldRecord<AnswerData> {
public:
    AnswerData() = default;
    AnswerData(std::int32_t student_id, std::int32_t sub_id, std::string problem_set, std::string problem,
        std::string answer, bool correct, std::int32_t trynumber, std::optional<std::string> time_answered = {},
        std::optional<std::string> datestarted = {});

    std::int32_t student_id() const { return _studentId; }
    std::int32_t sub_id() const { return _subId; }
    const std::string& problem_set() const { return _problemSet; }
    const std::string& problem() const { return _problem; }
    const std::string& answer() const { return _answer; }
    bool correct() const { return _correct; }
    std::int32_t trynumber() const { return _tryNumber; }
    const std::optional<std::string>& time_answered() const { return _timeAnswered; }
    const std::optional<std::string>& datestarted() const { return _dateStarted; }

    static const FieldTable<AnswerData>& fieldTable();

private:
    std::int32_t _studentId = -1;
    std::int32_t _subId = -1;
    std::string _problemSet;
    std::string _problem;
    std::string _answer;
    bool _correct = false;
    std::int32_t _tryNumber = -1;
    std::optional<std::string> _timeAnswered;
    std::optional<std::string> _dateStarted;
};

} // namespace qv
