#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class LessonGrade;
class LessonLog;
class ProblemData;
class Scroller;

// The problem-by-problem details of one lesson with its summary. A parent
// who may edit gets an edit button on each attempted problem and, where the
// course shows bonus points, the Bonus Round reset.
class GradebookDetails {
public:
    static constexpr const char* EDIT_PROBLEM = "GradebookDetails.EDIT_PROBLEM";
    static constexpr const char* RESET_BONUS_ROUND = "GradebookDetails.RESET_BONUS_ROUND";
    static constexpr double SUMMARY_STEP = 64.5;

    explicit GradebookDetails(std::shared_ptr<platform::Container> book);
    ~GradebookDetails();

    void populate(std::shared_ptr<LessonGrade> lesson, bool readOnly);
    void show();
    void hide();
    bool isActive() const;
    void block(bool flag);
    void setName(const std::string& text);
    void resetBonusRoundSuccess();
    int selectedIndex() const { return _selectedIndex; }
    const std::shared_ptr<ProblemData>& selectedData() const { return _selectedData; }
    const std::shared_ptr<LessonGrade>& currentLessonGrade() const { return _lesson; }
    const std::vector<std::shared_ptr<LessonLog>>& rows() const { return _rows; }
    const std::shared_ptr<platform::Container>& book() const { return _book; }
    void dispose();

    // The words of a problem row, shared with the printed lesson page.
    struct RowTexts {
        std::string label, mark, hint, chance, solution;
    };
    static RowTexts rowTexts(const ProblemData& problem);
    // "correct / total" as both the screen and the paper show it.
    static std::string rawScore(int correct, int total);

private:
    void fillSummary(bool readOnly);
    void clearRows();
    std::shared_ptr<platform::DisplayItem> summaryPart(const char* name) const;

    std::shared_ptr<platform::Container> _book;
    std::shared_ptr<platform::Container> _content;
    std::shared_ptr<platform::Container> _summary;
    std::shared_ptr<Scroller> _scroller;
    std::shared_ptr<LessonGrade> _lesson;
    std::vector<std::shared_ptr<ProblemData>> _problems;
    std::vector<std::shared_ptr<LessonLog>> _rows;
    std::map<std::string, double> _designY;
    int _selectedIndex = -1;
    std::shared_ptr<ProblemData> _selectedData;
    bool _readOnly = true;
    platform::ListenerScope _rowListeners;
    platform::ListenerScope _resetListener; // on the summary's reset button
};

} // namespace qv
