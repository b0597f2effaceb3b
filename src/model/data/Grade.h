#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/data/QuizGrade.h"
#include "platform/codec/JsonFwd.h"

namespace qv {

class LessonInfoConfig;
class Subscription;

// A lesson or test grade; isQuiz tells which table stores it. The four
// progress strings hold one character per problem: for a lesson the
// practice part, a blank, then the graded part; for a test the graded part
// alone. The problem list changes them one problem at a time; the
// operations here read them and make the strings of a new grade.
class Grade : public FieldRecord<Grade, QuizGrade> {
public:
    bool isQuiz = false;
    bool isNewLesson = false;
    std::optional<std::string> newLessonHints;
    double locallastmod = 0;

    void copyFieldsFromLessonConfig(const LessonInfoConfig& config);
    void copyFieldsFromSubscription(const Subscription& subscription);
    // The progress strings of a new grade; -1 means the default number of
    // practice problems.
    void createEmptyLessonData(int practiceCount = -1);

    std::int32_t getLessonOrQuizNumber() const { return isQuiz ? qnum : lnum; }
    bool getLectureViewed() const { return vl == 1; }
    // Also stamps the grade as changed on this device.
    void setLectureViewed(bool viewed);
    bool getLessonIsCompleted() const { return complete > 0; }
    bool getAllQuestionsAnswered() const { return allAnswered; }

    // lastmod 1 marks a change on this device; locallastmod is the time of it.
    void updateTimeStamps();
    void updateScore();
    int getWorkValue() const;
    int calculateProblemsCorrect() const;
    // Whether any problem of the practice part (true) or the graded part
    // (false) has a mark other than "-".
    bool checkAttempts(bool practice) const;
    // From the server's list of {problem, answer}; anything but a list
    // leaves the stored answers alone.
    void saveAnswerDataFromServer(const Json& answers);

    // Why the grade holds a number beyond what a course has (a problem count
    // of 400 000 000 would have the lesson's lists built that long); none
    // when every number is within the course's bounds.
    std::optional<std::string> boundsFault() const;
    // The grades of a server's list, each filled by field name with its
    // answers; entries that are no object, or whose numbers are beyond the
    // course's bounds, are refused and logged.
    static std::vector<Grade> fromServerList(const Json& list, bool quiz);

    std::shared_ptr<Grade> clone() const;
    std::string toString() const;

    // The parts of a progress string of this grade: a test has no practice
    // part; a lesson string cut short before its blank has no graded part
    // yet (the problem list pads it when it writes).
    std::string_view practicePart(std::string_view progress) const;
    std::string_view gradedPart(std::string_view progress) const;

    static const FieldTable<Grade>& fieldTable();
};

} // namespace qv
