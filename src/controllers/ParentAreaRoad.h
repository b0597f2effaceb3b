#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "platform/codec/JsonFwd.h"
#include "platform/events/ListenerScope.h"
#include "platform/core/LifeToken.h"

namespace qv {

class BoundedWait;
class ChangePasswordView;
class ParentView;
class QVController;
class StudentSubscription;

// The controller's side of the parent area: the Parent entry of the student
// selector opens it (online only), the parent password is checked by the
// server with the stored parent key as the user name, and the home page
// shows the tiles of this device's students. The typed password is kept in
// memory only while the area is open (the change of passwords asks for it
// again) and forgotten when the area is left.
class ParentAreaRoad : public IControllerRoad {
public:
    static constexpr int64_t OPEN_DELAY_MS = 250;
    static constexpr int64_t SUBMIT_LOCK_MS = 1500;
    static constexpr int64_t SERVER_WAIT_MS = 15000;
    static constexpr int64_t BLANK_ALERT_DELAY_MS = 400;
    static constexpr int64_t RESET_LOGOUT_DELAY_MS = 2000;
    static constexpr int WIPE_RETRIES = 5;

    static const EventTable<ParentAreaRoad> EVENTS;
    static const EventTable<ParentAreaRoad> HANDED_OVER;

    ParentAreaRoad() = default;
    ~ParentAreaRoad() override;

    void handleEvent(QVController& controller, std::string_view event, platform::Event& e) override;

private:
    void showParentView(QVController& c, platform::Event& e);
    void creationComplete(QVController& c, platform::Event& e);
    void initialized(QVController& c, platform::Event& e);
    void gotoLogin(QVController& c, platform::Event& e);
    void loginSubmit(QVController& c, platform::Event& e);
    void keyboardIcon(QVController& c, platform::Event& e);
    void returned(QVController& c, platform::Event& e);
    void gotoHome(QVController& c, platform::Event& e);
    void leaveArea(QVController& c, platform::Event& e);
    void forgotPassword(QVController& c, platform::Event& e);
    void backToHome(QVController& c, platform::Event& e);
    // Settings.
    void linkSettings(QVController& c, platform::Event& e);
    void settingsSelectStudent(QVController& c, platform::Event& e);
    void settingsSelectStudentSubmit(QVController& c, platform::Event& e);
    void settings(QVController& c, platform::Event& e);
    void settingsConfirm(QVController& c, platform::Event& e);
    void wifiToggled(QVController& c, platform::Event& e);
    // Gradebook choice and answer key.
    void linkGradebook(QVController& c, platform::Event& e);
    void selectStudent(QVController& c, platform::Event& e);
    void selectStudentSubmit(QVController& c, platform::Event& e);
    void answerKey(QVController& c, platform::Event& e);
    void answerKeyAdded(QVController& c, platform::Event& e);
    // Students on this device and the reset.
    void linkDevice(QVController& c, platform::Event& e);
    void deviceStudents(QVController& c, platform::Event& e);
    void deviceStudentsSubmit(QVController& c, platform::Event& e);
    void resetApp(QVController& c, platform::Event& e);
    // Change of passwords.
    void linkPassword(QVController& c, platform::Event& e);
    void passwordListCreated(QVController& c, platform::Event& e);
    void passwordListResize(QVController& c, platform::Event& e);
    void passwordListSelect(QVController& c, platform::Event& e);
    void passwordSubmit(QVController& c, platform::Event& e);
    void passwordBack(QVController& c, platform::Event& e);
    void passwordExit(QVController& c, platform::Event& e);
    // Set-up of new students.
    void setupNew(QVController& c, platform::Event& e);
    void setupYes(QVController& c, platform::Event& e);
    void setupNo(QVController& c, platform::Event& e);
    void startSetup(QVController& c);

    void withParentKey(QVController& c);
    void loginReply(QVController& c, const Json& reply);
    void afterSignIn(QVController& c);
    void chooseFirstPanel(QVController& c);
    void gotoParentHome(QVController& c);
    void loginErrorClosed(QVController& c);
    void showOffline(QVController& c);
    void showParentSettings(QVController& c, std::shared_ptr<StudentSubscription> student);
    void showGradebook(QVController& c, std::shared_ptr<StudentSubscription> student);
    void saveSettings(QVController& c, std::shared_ptr<StudentSubscription> record);
    void saveNext(QVController& c, std::shared_ptr<std::vector<std::shared_ptr<StudentSubscription>>> queue,
                  std::shared_ptr<bool> failed);
    void settingsSaved(QVController& c, bool saved);
    void returnHome(QVController& c);
    void confirmDeviceStudents(QVController& c);
    void resetConfirmed(QVController& c);
    void resetFilesDeleted(QVController& c);
    void parentPasswordReply(QVController& c, const Json& reply, const std::string& newPassword);
    void studentPasswordReply(QVController& c, const Json& reply);
    void backToPasswordList(QVController& c);
    std::shared_ptr<ParentView> parentView(QVController& c) const;
    void later(int64_t ms, std::function<void()> fn);

    std::shared_ptr<BoundedWait> _wait;
    platform::ListenerScope _resetListeners;
    LifeToken _life;
};

} // namespace qv
