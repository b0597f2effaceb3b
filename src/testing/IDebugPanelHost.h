#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv {

// What the developer panel may do to the running application; the
// controller's side fills the seam, so the panel knows no model or screen.
class IDebugPanelHost {
public:
    virtual ~IDebugPanelHost() = default;
    // The model's developer switch: the panel shows its open button only while on.
    virtual bool showDebugButton() = 0;
    virtual void hideDebugButton() = 0;
    virtual void clearDB() = 0;
    virtual bool isDBLocked() = 0;
    virtual void lockDB(std::function<void()> done, std::function<void()> failed) = 0;
    virtual void unlockDB(std::function<void()> done, std::function<void()> failed) = 0;
    // The course configuration is loaded (the lessons are known).
    virtual bool hasCourseData() = 0;
    // Every missing file of every lesson and test, with a wait message on the
    // way and an alert at the end.
    virtual void downloadAllLessons() = 0;
    virtual bool isForcedOffline() = 0;
    virtual void setForcedOffline(bool value) = 0;
    virtual bool soundsMuted() = 0;
    virtual void setSoundsMuted(bool value) = 0;
    virtual bool flag(const std::string& name) = 0;
    // "traceProbConfig", "failLocalSaveConfig", "failOnlineSaveConfig",
    // "useLogging", "debugBypassBonusRoundRestrictions".
    virtual void setFlag(const std::string& name, bool value) = 0;
    // The logged-in student's preferences as text, or "" with nobody logged in.
    virtual std::string studentPreferences() = 0;
    // The lesson screen shows a problem on its answer card's player side.
    virtual bool inLessonQuestion() = 0;
    // Takes back the answer just given, on the device and the server; nothing
    // unless the lesson screen is active and an answer was processed.
    virtual void unanswer() = 0;
    struct LectureLabel {
        std::string label;
        int frame = 0;
    };
    // The lecture movie's frame labels while the lesson screen plays the
    // lecture; none elsewhere.
    virtual std::vector<LectureLabel> lectureLabels() = 0;
    virtual void gotoLectureLabel(const std::string& label) = 0;
    virtual void jumpToNearLectureEnd() = 0;
    // Deletes the open lesson's content folder and closes the lesson; an
    // alert tells a little later whether the folder went.
    virtual void deleteLessonContent() = 0;
    // Asks the server for a test student; the answer goes to the debug log.
    virtual void createTestStudent() = 0;
    // The small parent-style text alert.
    virtual void showMessage(const std::string& text) = 0;
};

} // namespace qv
