#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "platform/codec/JsonFwd.h"
#include "utils/LifeToken.h"

namespace qv {

class BoundedWait;
class ParentView;
class QVController;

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
    void gotoHome(QVController& c, platform::Event& e);
    void leaveArea(QVController& c, platform::Event& e);
    void onNotBuilt(QVController& c, platform::Event& e);

    void withParentKey(QVController& c);
    void loginReply(QVController& c, const Json& reply);
    void gotoParentHome(QVController& c);
    void loginErrorClosed(QVController& c);
    void showOffline(QVController& c);
    std::shared_ptr<ParentView> parentView(QVController& c) const;
    void later(int64_t ms, std::function<void()> fn);

    std::shared_ptr<BoundedWait> _wait;
    LifeToken _life;
};

} // namespace qv
