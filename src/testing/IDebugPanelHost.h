#pragma once

#include <functional>
#include <string>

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
    virtual bool inLessonQuestion() = 0;
    // The small parent-style text alert.
    virtual void showMessage(const std::string& text) = 0;
};

} // namespace qv
