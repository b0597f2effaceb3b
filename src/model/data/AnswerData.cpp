/*
 * Builds an answer record from its values and lists its fields by name for FieldRecord. The names
 * in the table match the constructor's parameters, while the members behind them are spelled
 * differently.
 */
#include "model/data/AnswerData.h"

namespace qv {

AnswerData::AnswerData(std::int32_t student_id, std::int32_t sub_id, std::string problem_set, std::string problem,
    std::string answer, bool correct, std::int32_t trynumber, std::optional<std::string> time_answered,
    std::optional<std::string> datestarted)
    : _studentId(student_id)
    , _subId(sub_id)
    , _problemSet(std::move(problem_set))
    , _problem(std::move(problem))
    , _answer(std::move(answer))
    , _correct(correct)
    , _tryNumber(trynumber)
    , _timeAnswered(std::move(time_answered))
    , _dateStarted(std::move(datestarted))
{
}

const FieldTable<AnswerData>& AnswerData::fieldTable()
{
    // The false in every row keeps filling by name from writing the field. One table serves all
    // records, which works because it holds member pointers and no values.
    static const FieldTable<AnswerData> table{
        {"student_id", &AnswerData::_studentId, false},
        {"sub_id", &AnswerData::_subId, false},
        {"problem_set", &AnswerData::_problemSet, false},
        {"problem", &AnswerData::_problem, false},
        {"answer", &AnswerData::_answer, false},
        {"correct", &AnswerData::_correct, false},
        {"trynumber", &AnswerData::_tryNumber, false},
        {"time_answered", &AnswerData::_timeAnswered, false},
        {"datestarted", &AnswerData::_dateStarted, false},
    };
    return table;
}

} // namespace qv
