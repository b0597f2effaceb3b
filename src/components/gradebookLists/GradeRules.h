#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Grade;
class LessonGrade;

// The rules every view of grades shares: percentages, the last-work date
// text, the completed count, the words for a problem's marks.
class GradeRules {
public:
    GradeRules() = delete;

    // Every entry must carry a grade: callers drop a report card's placeholder.
    static std::int32_t getCourseAverage(const std::vector<std::shared_ptr<LessonGrade>>& lessons);
    // round(100 * (correct + bonus) / done), halves up; 0 when nothing was done.
    static std::int32_t getTotalAverage(int correct, int done, int bonus);
    // The US short date of the device's day: M/D/YYYY.
    static std::string getLastDateString(double timeMs);
    // The grade's last-work date when any problem was tried, else the fallback;
    // a text that does not read as a date gives the fallback too.
    static std::string getLastWorkDate(const Grade& grade, const std::string& fallback = {});
    // Completed entries from the second on (the first is the placeholder).
    static double getCompletionAmount(const std::vector<std::shared_ptr<LessonGrade>>& lessons);
    static std::string convertHintLabel(std::string_view mark);
    static std::string convertSolutionLabel(std::string_view mark);
    static std::string convertCorrectLabel(std::string_view mark);
    static int convertCorrectToInt(std::string_view mark);
    static bool isBonusAvailableInProduct();
};

} // namespace qv
