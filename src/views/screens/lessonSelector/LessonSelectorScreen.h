#pragma once

#include <memory>
#include <string>

#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;
class LessonGrade;
class LessonsSelector;
class ReportCard;
class StudentPageHeader;
class UserPreference;

// The lesson selector panel: a student page header (the student's title and
// a Back button) over the body clip of the lesson book.
class LessonSelectorScreen : public HeaderAndBodyScreen {
public:
    static constexpr const char* BODY_CLASS = "LessonsSelectorBody";
    static constexpr double EFFECT_SECONDS = 1;

    explicit LessonSelectorScreen(std::shared_ptr<AssetContainer> holder);
    ~LessonSelectorScreen() override;

    std::string studentName;

    void layout() override;
    void setData(std::shared_ptr<ReportCard> card, std::shared_ptr<UserPreference> preferences);
    void resetData();
    void update();
    std::shared_ptr<LessonGrade> getSelectedLesson() const;
    // Touches on the whole book on or off; the header stays as it is.
    void enable(bool flag);

    LessonsSelector* book() const { return _book.get(); }
    StudentPageHeader* header() const { return _header.get(); }
    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    std::string title() const;

private:
    void back();

    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<StudentPageHeader> _header;
    std::shared_ptr<LessonsSelector> _book;
    bool _firstData = true;
};

} // namespace qv
