#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class Container;
} // namespace qv::platform

namespace qv {

class DynamicButton2;
class GradebookLessonsList;
class LessonGrade;

// The overview panel: the course average, the key, the column headers, the
// optional Awards button and the table of lessons. Sends
// "Gradebook.VIEW_LESSON" and "Gradebook.DELETE_LESSON" from the overview clip.
class GradebookExt {
public:
    static constexpr double PERCENTAGE_SCORE_LABEL_HIGH = 6;
    static constexpr double PERCENTAGE_SCORE_LABEL_LOW = 29;
    using Lessons = std::vector<std::shared_ptr<LessonGrade>>;

    GradebookExt(std::shared_ptr<platform::Container> overview, std::function<void()> awardsAction);
    ~GradebookExt();

    void populate(const Lessons& lessons, bool readOnly);
    void show();
    void hide();
    void block(bool flag);
    int selectedIndex() const { return _selectedIndex; }
    const std::shared_ptr<LessonGrade>& selectedData() const { return _selectedData; }
    void dispose();

    // The plain row of list entry i (from 1).
    static Json rowFor(const LessonGrade& lesson, int index, bool readOnly);
    const std::shared_ptr<GradebookLessonsList>& lessonsList() const { return _list; }

private:
    void select(int id, const char* event);

    std::shared_ptr<platform::Container> _overview;
    std::shared_ptr<GradebookLessonsList> _list;
    std::shared_ptr<DynamicButton2> _awards;
    std::function<void()> _awardsAction;
    Lessons _lessons;
    bool _filled = false;
    int _selectedIndex = -1;
    std::shared_ptr<LessonGrade> _selectedData;
    platform::ListenerScope _listeners; // on the awards button
};

} // namespace qv
