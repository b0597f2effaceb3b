#pragma once

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

class LessonGrade;
class ProblemData;

// The problem grid: every problem of the lesson or test as a button tinted
// by the student's result, the lecture button (lessons), a Bonus Round
// button when there is one, a title and a close button, over a dark
// backdrop. It only reports the index tapped; closing is the controller's.
class LessonProblemNavigation : public platform::Container {
public:
    static constexpr const char* ASSET_CLASS = "ProblemNavAsset";
    static constexpr const char* TRY_AGAIN = "Try it again";
    static constexpr const char* OPTIONAL_SUFFIX = "(not graded)";
    static constexpr const char* NAV_CHANGE = "EVENT_VIEW_LESSON_NAV_CHANGE";
    static constexpr const char* CLOSE_NAV = "EVENT_VIEW_LESSON_CLOSE_NAV";
    static constexpr int SLOTS = 36;

    LessonProblemNavigation(bool isQuiz, bool bonusRound);
    ~LessonProblemNavigation() override;

    void setLessonName(const std::string& text);
    void setup(const std::shared_ptr<LessonGrade>& lesson);
    int selectedIndex() const { return _selectedIndex; }
    // Scales and centres the grid in a design of width by height and draws
    // the backdrop; minScale is the view manager's smallest ratio.
    void layout(double width = 960, double height = 550, double minScale = 1);

    // "correct", "wrong", "incomplete", "not tried" or "".
    static std::string resultKey(const ProblemData& problem);
    // The label without "(not graded)" and what follows it.
    static std::string shortLabel(const std::string& label);

    const std::shared_ptr<platform::Clip>& asset() const { return _asset; }
    std::shared_ptr<platform::Clip> slot(int n) const;
    std::shared_ptr<platform::Clip> lectureButton() const { return _lectureBtn; }
    std::shared_ptr<platform::Clip> bonusRoundButton() const { return _bonusRoundBtn; }
    std::shared_ptr<platform::DisplayItem> closeButton() const { return _closeBtn; }
    const std::shared_ptr<platform::Container>& backdrop() const { return _fadeBackground; }

private:
    void fillSlot(int n, const std::string& label, const std::string& key);
    void onTap(platform::Event& e, const std::string& name);
    void listenForTap(const std::shared_ptr<platform::Clip>& button);

    bool _isQuiz = false;
    bool _bonusRound = false;
    int _iterate = 0;
    int _selectedIndex = 0;
    bool _laidOut = false;
    std::shared_ptr<platform::Clip> _asset;
    std::shared_ptr<platform::Clip> _headerTab;
    std::shared_ptr<platform::TextBox> _headerLabel;
    std::shared_ptr<platform::DisplayItem> _closeBtn;
    std::shared_ptr<platform::Clip> _lectureBtn;
    std::shared_ptr<platform::Clip> _bonusRoundBtn;
    std::shared_ptr<platform::Container> _fadeBackground;
    platform::ListenerScope _listeners;
};

} // namespace qv
