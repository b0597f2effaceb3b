#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class Clip;
class Container;
class DisplayItem;
class TextBox;
} // namespace qv::platform

namespace qv {

class DynamicButton;
class LessonGrade;

// One page of the lesson book over its page clip: the entry's number, label,
// topic, status, score, stamp, downloaded mark, ribbon and lock, the button
// that opens it, and the stack edge on the page's outer side. The leaf turner
// borrows its clips for snapshots and shading; the book decides what it shows.
class LessonSelectorPage : public QVBaseClass {
public:
    // Plain, non-bubbling: the page's button was pressed; read getInfo.
    static constexpr const char* EVENT_SELECT = "lessonSelectorPageSelect";
    static constexpr const char* LABEL_LESSON = "View the Lesson";
    static constexpr const char* LABEL_TEST = "View the Test";
    static constexpr const char* LABEL_QUIZ = "View the Quiz";

    LessonSelectorPage(std::shared_ptr<platform::Clip> clip, bool isLeft);
    ~LessonSelectorPage() override;

    // Shows the entry under the number; passing shows it without storing it.
    void setInfo(int number, std::shared_ptr<LessonGrade> entry, bool passing = false);
    void restoreInfo();
    void reset();
    const std::shared_ptr<LessonGrade>& getInfo() const { return _info; }
    int getNumber() const { return _number; }
    const std::shared_ptr<platform::Clip>& getContent() const { return _clip; }
    bool isLeft() const { return _isLeft; }

    void bookmark(bool flag);
    bool isMarked() const;
    void complete(bool flag);
    bool isCompleted() const;
    void setLocked(bool flag);
    bool isLocked() const;
    void setEnabled(bool flag);
    void setVisible(bool flag);

    // Stack edge for the spread at page of count positions.
    void updateStack(int page, int count);
    void hideStack();
    void restoreStack();
    int stackFrame() const { return _stackFrame; }
    // Frame shown now by "back" (the stack edge as drawn).
    int backFrame() const;

    // -1 black .. 0 unchanged .. +1 white; none is neutral.
    void updateBrightness(std::optional<double> brightness, bool passing = false);
    std::optional<double> storedBrightness() const { return _brightness; }
    void blur();
    void removeBlur();

    // The page's width for the spine: its "area", else the clip itself.
    double pageWidth() const;
    DynamicButton* button() const { return _button.get(); }
    platform::TextBox* field(const std::string& name) const;
    platform::DisplayItem* part(const std::string& name) const;

    static platform::ColorTransform brightnessTransform(std::optional<double> brightness);

private:
    void showStackFrames();

    std::shared_ptr<platform::Clip> _clip;
    bool _isLeft;
    std::shared_ptr<platform::Clip> _content;
    std::shared_ptr<platform::Clip> _back;
    std::shared_ptr<platform::Clip> _lock;
    std::shared_ptr<platform::DisplayItem> _mark;
    std::shared_ptr<platform::DisplayItem> _quizBuddy;
    std::shared_ptr<DynamicButton> _button;
    std::shared_ptr<LessonGrade> _info;
    int _number = 0;
    int _stackFrame = 1;
    int _stackCount = 1;
    std::optional<double> _brightness;
    platform::ListenerScope _listeners;
};

} // namespace qv
