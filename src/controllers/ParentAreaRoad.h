#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/IScreenEntry.h"
#include "controllers/ParentAreaContext.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"

namespace qv {

class BoundedWait;
class IControllerSteps;
class RoadContext;

// The controller's side of the parent area's way in and out: the Parent
// entry of the student selector opens it (online only), the parent password
// is checked by the server with the stored parent key as the user name, the
// home page shows the tiles of this device's students, and the change of
// passwords and the forgotten password start from it. The typed password is
// kept in memory only while the area is open (the change of passwords asks
// for it again) and forgotten when the area is left. The home page's
// panels are ParentStudentsRoad's, the set-up of new students
// ParentSetupRoad's.
class ParentAreaRoad : public IControllerRoad, public IScreenEntry {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.parentArea";
    static constexpr int64_t OPEN_DELAY_MS = 250;
    static constexpr int64_t SUBMIT_LOCK_MS = 1500;
    static constexpr int64_t SERVER_WAIT_MS = 15000;
    static constexpr int64_t BLANK_ALERT_DELAY_MS = 400;

    static const EventTable<ParentAreaRoad> EVENTS;

    // The controller builds the road and ends it before it goes itself.
    explicit ParentAreaRoad(RoadContext& roads);
    ~ParentAreaRoad() override;

    // The selector's Parent entry: the area's password form.
    void openScreen(platform::Event& e) override { showParentView(e); }
    // What the controller hands over: its forms' keyboard icon, and the
    // communication error's alert closed.
    void keyboardIcon(platform::Event&);
    void commErrorAcknowledged(platform::Event&);

private:
    void showParentView(platform::Event&);
    void creationComplete(platform::Event&);
    void initialized(platform::Event&);
    void gotoLogin(platform::Event&);
    void loginSubmit(platform::Event&);
    void returned(platform::Event&);
    void gotoHome(platform::Event&);
    void leaveArea(platform::Event&);
    void forgotPassword(platform::Event&);
    void backToHome(platform::Event&);
    // Change of passwords.
    void linkPassword(platform::Event&);
    void passwordListCreated(platform::Event&);
    void passwordListResize(platform::Event&);
    void passwordListSelect(platform::Event&);
    void passwordSubmit(platform::Event&);
    void passwordBack(platform::Event&);
    void passwordExit(platform::Event&);

    void withParentKey();
    void loginReply(const Json& reply);
    void afterSignIn();
    void chooseFirstPanel();
    void gotoParentHome();
    void loginErrorClosed();
    void showOffline();
    void parentPasswordReply(const Json& reply, const std::string& newPassword);
    void studentPasswordReply(const Json& reply);
    void backToPasswordList();
    void later(int64_t ms, std::function<void()> fn);

    IControllerSteps& _controller;
    ParentAreaContext _area;
    std::shared_ptr<BoundedWait> _wait;
    LifeToken _life;
};

} // namespace qv
