/*
 * Fills, measures and checks a lesson or test grade whose work is stored in strings of one
 * character per problem. For a new grade the lesson settings are copied first, because
 * createEmptyLessonData builds its strings from the kind, problem count and hints they leave
 * behind. The counting methods reach those strings through practicePart and gradedPart, which know
 * where the blank divides them. Server lists go through fromServerList, which fills each grade by
 * field name, checks its numbers and only then stores its answers.
 */
#include "model/data/Grade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "constants/Config.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/Subscription.h"
#include "model/data/TableRow.h"
#include "platform/codec/Json.h"
#include "testing/Debug.h"
#include "utils/QVString.h"
#include "utils/TimeStamp.h"

namespace qv {

void Grade::copyFieldsFromLessonConfig(const LessonInfoConfig& config)
{
    isQuiz = config.isQuiz;
    if (isQuiz) {
        qnum = config.qnum;
        probstotal = config.problemcount;
    } else {
        lnum = config.lnum;
        probstotal = config.lssnprobs;
    }
    lti = config.lti;
    // Works on a copy, since the config is const. Each "H" becomes "-", so "H-H" gives "---",
    // which createEmptyLessonData later uses as the starting hints.
    std::string hintMap = config.hints;
    std::replace(hintMap.begin(), hintMap.end(), 'H', '-');
    newLessonHints = std::move(hintMap);
}

void Grade::copyFieldsFromSubscription(const Subscription& subscription)
{
    sub_id = subscription.id;
    student_id = subscription.student_id;
}

// Needs isQuiz, probstotal and newLessonHints set beforehand. With 2 practice and 3 graded
// problems, a lesson gets attempts "00 000" and problems "-- ---", while a test gets "000" and
// "---".
void Grade::createEmptyLessonData(int practiceCount)
{
    // A negative total counts as 0, since the cast to an unsigned size would otherwise ask for a
    // huge string.
    const auto graded = static_cast<std::size_t>(std::max(probstotal, 0));
    auto shape = [&](char fill) {
        if (isQuiz)
            return std::string(graded, fill);
        const int practice = practiceCount < 0 ? Config::PRACTICE_PROBLEMS_PER_LESSON : practiceCount;
        return std::string(static_cast<std::size_t>(practice), fill) + ' ' + std::string(graded, fill);
    };
    attempts = shape('0');
    problems = shape('-');
    solutions = shape('-');
    hints = newLessonHints.value_or(std::string());
}

void Grade::setLectureViewed(bool viewed)
{
    vl = viewed ? 1 : 2;
    updateTimeStamps();
}

void Grade::updateTimeStamps()
{
    locallastmod = TimeStamp::now();
    lastmod = 1;
}

// Rounds to the nearest whole percent, halves upwards: 7 correct plus 1 bonus point out of 9 done
// is 88.9 and gives 89. Bonus points can lift the score above 100. With nothing done it is 0,
// which also avoids dividing by zero.
void Grade::updateScore()
{
    if (probsdone == 0) {
        score = 0;
        return;
    }
    const double ratio = 100.0 * (static_cast<double>(probscorrect) + bonuspoints) / probsdone;
    // Held within the field: a stored grade beyond the bounds must not make
    // the conversion undefined.
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    score = static_cast<std::int32_t>(std::clamp(std::floor(ratio + 0.5), lo, hi));
}

// Counts problems with at least one attempt in both parts, as the "0" marks and the blank fall
// outside the range: "02 130" gives 3.
int Grade::getWorkValue() const
{
    return static_cast<int>(std::count_if(attempts.begin(), attempts.end(), [](char c) { return c >= '1' && c <= '9'; }));
}

// Only the graded part counts, so a "C" among the practice problems of a lesson adds nothing.
int Grade::calculateProblemsCorrect() const
{
    const auto part = gradedPart(problems);
    return static_cast<int>(std::count(part.begin(), part.end(), 'C'));
}

bool Grade::checkAttempts(bool practice) const
{
    if (practice && isQuiz)
        return false;
    const auto part = practice ? practicePart(problems) : gradedPart(problems);
    return std::any_of(part.begin(), part.end(), [](char c) { return c != '-'; });
}

// Turns [{"problem":"3","answer":"x"}] into {"3":"x"} and stores it escaped. Entries without a
// text problem are skipped, a missing answer becomes an empty text, and a repeated problem keeps
// its last answer.
void Grade::saveAnswerDataFromServer(const Json& answers)
{
    if (!answers.is_array())
        return;
    Json object = Json::object();
    for (const auto& entry : answers) {
        if (!entry.is_object())
            continue;
        const auto problem = entry.find("problem");
        if (problem == entry.end() || !problem->is_string())
            continue;
        // A number sent in place of the answer text keeps its digits.
        const auto answer = entry.find("answer");
        std::string text;
        if (answer != entry.end() && answer->is_string())
            text = answer->get<std::string>();
        else if (answer != entry.end() && answer->is_number())
            text = answer->dump();
        object[problem->get<std::string>()] = std::move(text);
    }
    answerdata = QVString::escape(object.dump());
}

// Reports the first number out of range, negative ones included. isQuiz must already be right,
// since it selects which unit number is checked.
std::optional<std::string> Grade::boundsFault() const
{
    struct Bound {
        const char* name;
        std::int32_t value;
        int max;
    };
    const Bound bounds[] = {
        {isQuiz ? "qnum" : "lnum", getLessonOrQuizNumber(), TableRow::MAX_UNITS},
        {"probstotal", probstotal, TableRow::MAX_PROBLEMS},
        {"probsdone", probsdone, TableRow::MAX_PROBLEMS},
        {"probscorrect", probscorrect, TableRow::MAX_PROBLEMS},
        {"bonuspoints", bonuspoints, TableRow::MAX_PROBLEMS},
    };
    for (const auto& b : bounds)
        if (b.value < 0 || b.value > b.max)
            return std::string(b.name) + " " + std::to_string(b.value) + " is not within 0.." + std::to_string(b.max);
    return std::nullopt;
}

std::vector<Grade> Grade::fromServerList(const Json& list, bool quiz)
{
    std::vector<Grade> grades;
    if (!list.is_array())
        return grades;
    std::size_t index = 0;
    for (const auto& object : list) {
        if (!object.is_object()) {
            ++index;
            continue;
        }
        Grade g;
        g.setFieldsFromObject(object);
        // Set after the fill, because isQuiz is itself a named field that the object could
        // overwrite, and before the bounds check, which depends on it.
        g.isQuiz = quiz;
        if (auto fault = g.boundsFault()) {
            Debug::msg(std::string("Grade: ") + (quiz ? "test" : "lesson") + " grade " + std::to_string(index) +
                       " of the server's list refused: " + *fault);
            ++index;
            continue;
        }
        if (const auto answers = object.find("answers"); answers != object.end() && answers->is_array())
            g.saveAnswerDataFromServer(*answers);
        // Both stamps start out equal, so a fetched grade does not carry a later local change
        // time.
        g.locallastmod = g.lastmod;
        grades.push_back(std::move(g));
        ++index;
    }
    return grades;
}

std::shared_ptr<Grade> Grade::clone() const
{
    return std::make_shared<Grade>(*this);
}

// For "--- CC-" this is "---" and gradedPart is "CC-". Both return views into the caller's string,
// which must outlive them.
std::string_view Grade::practicePart(std::string_view progress) const
{
    if (isQuiz)
        return {};
    const auto blank = progress.find(' ');
    return blank == std::string_view::npos ? progress : progress.substr(0, blank);
}

std::string_view Grade::gradedPart(std::string_view progress) const
{
    if (isQuiz)
        return progress;
    const auto blank = progress.find(' ');
    return blank == std::string_view::npos ? std::string_view() : progress.substr(blank + 1);
}

std::string Grade::toString() const
{
    std::ostringstream out;
    out << "[Grade " << (isQuiz ? "quiz " : "lesson ") << getLessonOrQuizNumber() << "]\n"
        << "id: " << id << "\nsub_id: " << sub_id << "\nstudent_id: " << student_id << "\nlnum: " << lnum
        << "\nqnum: " << qnum << "\nlti: " << lti << "\nvl: " << vl << "\nattempts: " << attempts
        << "\nproblems: " << problems << "\nhints: " << hints << "\nsolutions: " << solutions
        << "\nprobsdone: " << probsdone << "\nprobscorrect: " << probscorrect << "\nprobstotal: " << probstotal
        << "\nbonuspoints: " << bonuspoints << "\ncomplete: " << complete << "\nscore: " << score
        << "\nwork: " << work << "\nstickers: " << stickers << "\nhistory: " << history
        << "\nlastmod: " << std::fixed << lastmod << "\nlastwork: " << lastwork
        << "\ndatestarted: " << datestarted << "\nanswerdata: " << answerdata << "\nlocallastmod: " << locallastmod
        << '\n';
    return out.str();
}

// Lists only the fields declared in Grade itself; other names are looked up in QuizGrade's fields
// through FieldRecord.
const FieldTable<Grade>& Grade::fieldTable()
{
    static const FieldTable<Grade> table{
        {"isQuiz", &Grade::isQuiz},
        {"isNewLesson", &Grade::isNewLesson},
        {"newLessonHints", &Grade::newLessonHints},
        {"locallastmod", &Grade::locallastmod},
    };
    return table;
}

} // namespace qv
