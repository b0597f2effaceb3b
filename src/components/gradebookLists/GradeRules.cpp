/*
 * Turns raw grade counts, dates and one-letter marks into the numbers and words shown to the user.
 * The functions keep no state, so they can be called in any order. The course average sums its
 * counts and hands them to the same rounding as a single lesson, and the last-work date passes
 * through the common date formatter.
 */
#include "components/gradebookLists/GradeRules.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "constants/Config.h"
#include "constants/CourseID.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "utils/DateUtils.h"

namespace qv {

std::int32_t GradeRules::getTotalAverage(int correct, int done, int bonus)
{
    if (done == 0)
        return 0;
    // The bonus counts as extra correct answers without raising the divisor, so the result can
    // pass 100: 9 correct and 2 bonus of 10 done give 110.
    const double value = 100.0 * (static_cast<double>(correct) + bonus) / done;
    if (!std::isfinite(value))
        return 0;
    // Adding a half before the floor rounds halves up: 5 of 8 is 62.5 and gives 63.
    return static_cast<std::int32_t>(std::floor(value + 0.5));
}

std::int32_t GradeRules::getCourseAverage(const std::vector<std::shared_ptr<LessonGrade>>& lessons)
{
    // Counts are summed before the one division, so longer lessons weigh more: 1 of 1 and 5 of 10
    // give 6 of 11, or 55, not the mean of 100 and 50.
    int correct = 0, done = 0, bonus = 0;
    for (const auto& lesson : lessons) {
        if (!lesson || !lesson->gradeData)
            continue;
        correct += lesson->gradeData->probscorrect;
        done += lesson->gradeData->probsdone;
        bonus += lesson->gradeData->bonuspoints;
    }
    return getTotalAverage(correct, done, bonus);
}

std::string GradeRules::getLastDateString(double timeMs)
{
    // The same mask the problem list writes into a grade's last-work text.
    return DateUtils::dateFormat(timeMs, "M/D/YYYY");
}

std::string GradeRules::getLastWorkDate(const Grade& grade, const std::string& fallback)
{
    if (!grade.checkAttempts(true) && !grade.checkAttempts(false))
        return fallback;
    unsigned month = 0, day = 0, year = 0;
    // Catches a character after the year: "3/4/2024x" converts four items instead of three and is
    // refused.
    char tail = 0;
    // The device and the server both write M/D/YYYY.
    if (std::sscanf(grade.lastwork.c_str(), "%u/%u/%u%c", &month, &day, &year, &tail) != 3 || month < 1 ||
        month > 12 || day < 1 || day > 31 || year < 1970 || year > 9999)
        return fallback;
    std::tm t{};
    t.tm_year = static_cast<int>(year) - 1900;
    t.tm_mon = static_cast<int>(month) - 1;
    t.tm_mday = static_cast<int>(day);
    // Noon, with daylight saving left to mktime, keeps the result on the same local day when the
    // clocks change.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    const std::time_t local = std::mktime(&t);
    if (local == static_cast<std::time_t>(-1))
        return fallback;
    return getLastDateString(static_cast<double>(local) * 1000.0);
}

double GradeRules::getCompletionAmount(const std::vector<std::shared_ptr<LessonGrade>>& lessons)
{
    double count = 0;
    for (size_t i = 1; i < lessons.size(); ++i)
        if (lessons[i] && lessons[i]->gradeData && lessons[i]->gradeData->getLessonIsCompleted())
            ++count;
    return count;
}

std::string GradeRules::convertHintLabel(std::string_view mark)
{
    if (mark == "V")
        return "Yes";
    if (mark == "-")
        return "No";
    return "N/A";
}

std::string GradeRules::convertSolutionLabel(std::string_view mark) { return mark == "V" ? "Yes" : "No"; }

std::string GradeRules::convertCorrectLabel(std::string_view mark)
{
    if (mark == "C")
        return "correct";
    if (mark == "X")
        return "incorrect";
    if (mark == "-")
        return "not attempted";
    // Takes "I" and any mark not matched above.
    return "incomplete";
}

int GradeRules::convertCorrectToInt(std::string_view mark)
{
    if (mark == "C")
        return 1;
    if (mark == "X" || mark == "I")
        return 0;
    // Tells "not attempted" and unknown marks apart from a wrong or incomplete answer, which is 0.
    return -1;
}

bool GradeRules::isBonusAvailableInProduct()
{
    return Config::COURSE_ID == CourseID::Math3 || Config::COURSE_ID == CourseID::Math4;
}

} // namespace qv
