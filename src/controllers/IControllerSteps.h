#pragma once

#include <functional>

namespace qv {

class IDownloadController;
class LessonDownloadOnDemand;
struct LessonRunState;
class QVModel;
class QVView;
class RoadContext;
class ScratchpadControl;
class UserPreference;

// What a road may ask of the controller that built it: its model and view
// manager, the roads' context, the open lesson's shared flags and the steps
// that stay the controller's own. Nothing else of the controller is a
// road's business.
class IControllerSteps {
public:
    virtual QVModel* model() const = 0;
    virtual QVView* view() const = 0;
    virtual RoadContext& roads() = 0;
    virtual LessonRunState& lessonRun() = 0;

    // The student selector, from the accounts in memory.
    virtual void showStudentLoginScreen() = 0;
    // The logged-in student's home.
    virtual void startMainView() = 0;
    // The preferences become the logged-in student's; callback when stored.
    virtual void saveUserPreferences(const UserPreference& preferences, std::function<void()> callback = nullptr) = 0;
    // Runs the action unless the double-entry lock is set, then sets it.
    virtual void preventDoubleEntry(const std::function<void()>& action) = 0;

    virtual ScratchpadControl& scratchpadControl() = 0;
    // Saves and removes the open scratchpad, then runs step.
    virtual void saveScratchpad(std::function<void()> step = {}) = 0;
    // Goes on with an exit that waited for the scratchpad's sketch.
    virtual void continueExit() = 0;
    virtual int exitMessageLimit() const = 0;

    virtual IDownloadController* downloadController() const = 0;
    virtual LessonDownloadOnDemand& lessonDownload() = 0;
    virtual void downloadLesson() = 0;
    virtual void setDatabasesReady(bool ready) = 0;

    // The ways back that the next screen opens on.
    virtual void setReturningFromParentLogin(bool value) = 0;
    virtual bool returningFromChangePassword() const = 0;
    virtual void setReturningFromChangePassword(bool value) = 0;
    virtual bool returningFromEBook() const = 0;
    virtual void setReturningFromEBook(bool value) = 0;

protected:
    ~IControllerSteps() = default;
};

} // namespace qv
