#pragma once

#include "platform/core/LifeToken.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class Clip;
}

namespace qv {

class AssetContainer;
class StudentSettingsManager;
class StudentSubscription;

// The panel on which the parent changes one student's settings: the header
// with Back, the settings editor, and the save on leaving (the controller
// stores what getStudentData gives). The editor is locked whenever the
// parent may not change the student's settings; the server's explanation,
// when one comes, is shown in an alert.
class ParentSettings : public HeaderAndBodyScreen {
public:
    static constexpr const char* BODY_CLASS = "ParentSettingsBody";
    static constexpr const char* TOUR = "parent-settings";
    static constexpr const char* TOUR_VIEWED_KEY = "tutorial-parent-settings-viewed";
    static constexpr int TOUR_DELAY_MS = 1000;
    static constexpr int TOUR_BUTTON_DELAY_MS = 100;
    static constexpr const char* PERMISSIONS_TITLE = "Parent Permissions";
    // Shown when no explanation came from the server.
    static constexpr const char* READ_ONLY_TEXT =
        "You can look at these settings, but not change them: this student's enrollment does not let the parent "
        "change them.";

    // services: the parent area's (ScreenServices.h).
    ParentSettings(std::shared_ptr<AssetContainer> holder, bool hasMobileData = false,
                   std::shared_ptr<ScreenServices> services = nullptr);
    ~ParentSettings() override;

    // The student, and the students on this device for the all-students record
    // (id 0), whose settings then go to each of them.
    void setStudentData(std::shared_ptr<StudentSubscription> student,
                        std::vector<std::shared_ptr<StudentSubscription>> deviceStudents = {});
    void init() override;
    std::shared_ptr<StudentSubscription> getStudentData();
    bool parentHasWriteAccess() const { return _parentHasWriteAccess; }
    bool allStudents() const;
    const std::vector<std::shared_ptr<StudentSubscription>>& deviceStudents() const { return _deviceStudents; }
    const std::string& parentWriteAccessMessage() const { return _parentWriteAccessMessage; }
    void enable(bool flag);

    const std::shared_ptr<StudentSettingsManager>& editor() const { return _editor; }
    const std::shared_ptr<platform::Clip>& tourButton() const { return _query; }

private:
    void onBack();
    void lockEditor();
    void showPermissionMessage();
    void startTour();
    void cancelTourStart();

    std::shared_ptr<StudentSubscription> _student;
    std::vector<std::shared_ptr<StudentSubscription>> _deviceStudents;
    std::shared_ptr<StudentSettingsManager> _editor;
    std::shared_ptr<platform::Clip> _query;
    bool _hasMobileData = false;
    bool _parentHasWriteAccess = true;
    bool _messageShown = false;
    bool _left = false;
    std::string _parentWriteAccessMessage;
    int _tourTimer = -1;
    LifeToken _life;
    platform::ListenerScope _listeners;
};

} // namespace qv
