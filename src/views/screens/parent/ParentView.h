#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/WatchedScreenView.h"
#include "views/screens/gradebook/IGradebook.h"

namespace qv::platform {
class Clip;
class Container;
}

namespace qv {

class AssetContainer;
class GradebookScreen;
class ParentAnswerKey;
class ParentDeviceStudents2;
class ParentHomeScreen;
class ParentLoginPasswordForm;
class ParentSelectStudentGradeBook;
class ParentSettings;
class ParentSettingsSelectStudent;
class StudentSubscription;
class StudentSubscriptionData;

// The parent area's one screen. It swaps the area's panels on one holder and
// announces each new panel by a named event; the controller builds the panel
// and decides where to go next. Nothing here decides.
class ParentView : public WatchedScreenView, public IGradebook {
public:
    static constexpr const char* TYPE_NAME = "ParentView";
    // Sent each time the area is shown again after a screen above it went.
    static constexpr const char* RETURNED_EVENT = "EVENT_VIEW_PARENT_RETURNED";
    // The design classes of the area's backdrop and of the parent's avatar.
    static constexpr const char* WALLPAPER_CLASS = "ParentWallpaper";
    static constexpr const char* AVATAR_CLASS = "avatar";
    // The avatar's place and size: beside the online dot, below every
    // panel's frame (the desktop keyboard icon has the other corner).
    static constexpr double AVATAR_X = 32, AVATAR_Y = 522, AVATAR_SCALE = 0.5;

    ParentView();
    ~ParentView() override;

    // The first holder; EVENT_VIEW_PARENT_INITIALIZED follows once it is on the stage.
    void initParentView();
    // A fresh empty holder in place of the current one (its panels go with it); fn once it is on the stage.
    void resetFormAndThenCall(std::function<void()> fn);

    void gotoLoginScreen();
    // The home page with the tiles that fit the account's students.
    void gotoParentHomeScreen(std::shared_ptr<StudentSubscriptionData> studentData);
    bool isBlank() const;
    // The home page again; the device panel is dropped.
    void returnToParentHome(std::shared_ptr<StudentSubscriptionData> studentData);

    void gotoStudentSelector(std::vector<std::shared_ptr<StudentSubscription>> students,
                             std::shared_ptr<StudentSubscriptionData> studentData);
    void showStudentSelector();
    // The parent's gradebook of one student, on the area's holder: built once
    // and reused until the student choice shows again.
    void gotoGradebookOverview(std::shared_ptr<StudentSubscription> student) override;
    std::shared_ptr<GradebookScreen> getGradebookScreen() const override { return _gradebook; }
    std::shared_ptr<GradebookScreen> getScreenGradebookLessonDetails() const override { return _gradebook; }
    void cancelGradebookLessonDetails() override;
    void cancelAwardsList() override { cancelGradebookLessonDetails(); }
    bool isParentGradebook() const override { return true; }
    void init() override {}
    const std::shared_ptr<StudentSubscription>& getStudentRenderData() const { return _studentRenderData; }
    void gotoSettingsSelectStudent(std::vector<std::shared_ptr<StudentSubscription>> students,
                                   std::shared_ptr<StudentSubscriptionData> studentData);
    void gotoSettingsOneStudent(std::shared_ptr<StudentSubscription> student, bool hasMobileData = false);
    void gotoAnswerKey();
    void gotoDeviceStudents(std::shared_ptr<StudentSubscriptionData> studentData);
    void setStudentListRenderData(std::vector<std::shared_ptr<StudentSubscription>> list) { _students = std::move(list); }
    void setStudentListRenderDataSettings(std::vector<std::shared_ptr<StudentSubscription>> list)
    {
        _studentsSettings = std::move(list);
    }

    std::shared_ptr<ParentLoginPasswordForm> getScreenLogin() const { return _login; }
    std::shared_ptr<ParentHomeScreen> getScreenHome() const { return _home; }
    std::shared_ptr<ParentSelectStudentGradeBook> getScreenStudentSelector() const { return _gradebookChoice; }
    std::shared_ptr<ParentSettingsSelectStudent> getScreenSettingsSelectStudent() const { return _settingsChoice; }
    std::shared_ptr<ParentSettings> getScreenSettings() const { return _settings; }
    std::shared_ptr<ParentAnswerKey> getScreenAnswerKey() const { return _answerKey; }
    std::shared_ptr<ParentDeviceStudents2> getScreenDeviceStudents() const { return _deviceStudents; }
    const std::vector<std::shared_ptr<StudentSubscription>>& getStudentListRenderDataSettings() const
    {
        return _studentsSettings;
    }
    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    // The backdrop behind the panels ("parentWP") and the avatar, when the design has them.
    const std::shared_ptr<platform::Container>& wallpaper() const { return _wallpaper; }
    const std::shared_ptr<platform::Clip>& avatar() const { return _avatar; }
    const std::vector<std::shared_ptr<StudentSubscription>>& getStudentListRenderData() const { return _students; }

    void enable(bool flag) override;

protected:
    void onActivate() override;

private:
    void newHolder(std::function<void()> whenOnStage);
    void applyTileRules();
    // Back on the gradebook: home with one student, else the choice again.
    std::string gradebookBackEvent() const;

    void nextAvatarFrame();

    std::shared_ptr<platform::Container> _wallpaper;
    std::shared_ptr<platform::Container> _content;
    std::shared_ptr<platform::Clip> _avatar;
    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<ParentLoginPasswordForm> _login;
    std::shared_ptr<ParentHomeScreen> _home;
    std::shared_ptr<ParentSelectStudentGradeBook> _gradebookChoice;
    std::shared_ptr<GradebookScreen> _gradebook;
    std::shared_ptr<StudentSubscription> _studentRenderData;
    std::shared_ptr<ParentSettingsSelectStudent> _settingsChoice;
    std::shared_ptr<ParentSettings> _settings;
    std::shared_ptr<ParentAnswerKey> _answerKey;
    std::shared_ptr<ParentDeviceStudents2> _deviceStudents;
    std::vector<std::shared_ptr<StudentSubscription>> _studentsSettings;
    std::shared_ptr<StudentSubscriptionData> _subscriptionData;
    std::vector<std::shared_ptr<StudentSubscription>> _students;
    bool _shownBefore = false;
    platform::ListenerScope _listeners;
    platform::ListenerScope _holderListeners;
};

} // namespace qv
