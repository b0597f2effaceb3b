#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class Clip;
class Shape;
} // namespace qv::platform

namespace qv {

class AssetContainer;
class DynamicButton2;
class StudentSubscription;
class StudentSubscriptionData;
class SliderUI;
class WindowScroller;

// The picker shown while an open enrolment is set up and the account has
// students without this course: the parent picks one of them (Next) or asks
// to add a new student. At most one name is marked; tapping the marked one
// again clears the choice. The names show through a window three rows high;
// from the third student on a slider beside it scrolls them.
class SetupStudentSelect : public HeaderAndBodyScreen {
public:
    static constexpr int STUDENTS_PER_ROW = 2;
    static constexpr double ITEMS_X = 36;
    static constexpr double ITEM_STEP_X = 320;
    static constexpr double ITEMS_Y = 14;
    static constexpr double ITEM_STEP_Y = 77;
    static constexpr double WINDOW_WIDTH = 660;
    static constexpr double WINDOW_HEIGHT = ITEMS_Y + 3 * ITEM_STEP_Y;
    static constexpr const char* SLIDER_CLASS = "SetupStudentSlider";

    SetupStudentSelect(std::shared_ptr<AssetContainer> holder, bool showBackButton = false);
    ~SetupStudentSelect() override;

    void setData(std::vector<std::shared_ptr<StudentSubscription>> students,
                 std::shared_ptr<StudentSubscriptionData> accounts);
    void layout() override;
    void removeFromAssetForm() override;
    // 0 before any choice, the chosen student's id, -1 once the choice was cleared.
    int selectedStudentId() const { return _selectedStudentId; }

    std::shared_ptr<platform::Clip> tag(size_t index) const;
    const std::shared_ptr<DynamicButton2>& nextButton() const { return _next; }
    const std::shared_ptr<DynamicButton2>& addNewButton() const { return _addNew; }
    // None before the third student and once the form is taken off.
    const std::shared_ptr<SliderUI>& slider() const { return _slider; }
    const std::shared_ptr<platform::Shape>& namesWindow() const { return _window; }

private:
    void addStudent(const std::string& name, int studentId);
    void tagPressed(size_t index);
    void send(std::string_view name);
    void measureNames();

    std::shared_ptr<AssetContainer> _holder;
    bool _showBackButton = false;
    std::vector<std::shared_ptr<StudentSubscription>> _students;
    std::shared_ptr<platform::Shape> _window;
    std::shared_ptr<platform::Container> _list;
    std::shared_ptr<platform::Container> _names;
    std::shared_ptr<platform::Shape> _namesBacking;
    std::shared_ptr<SliderUI> _slider;
    std::unique_ptr<WindowScroller> _scroller;
    std::vector<std::shared_ptr<platform::Clip>> _tags;
    std::vector<int> _tagIds;
    std::shared_ptr<DynamicButton2> _next;
    std::shared_ptr<DynamicButton2> _addNew;
    int _selectedStudentId = 0;
    platform::ListenerScope _tagListeners;
    platform::ListenerScope _taps; // SetupFormKit's tap handlers
};

} // namespace qv
