#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "views/QVScreenView.h"

namespace qv::platform {
class Container;
}

namespace qv {

class AssetContainer;
class OnlineMark;
class ParentHomeScreen;
class ParentLoginPasswordForm;
class StudentSubscription;
class StudentSubscriptionData;

// The parent area's one screen. It swaps the area's panels on one holder and
// announces each new panel by a named event; the controller builds the panel
// and decides where to go next. Nothing here decides.
class ParentView : public QVScreenView {
public:
    static constexpr const char* TYPE_NAME = "ParentView";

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

    std::shared_ptr<ParentLoginPasswordForm> getScreenLogin() const { return _login; }
    std::shared_ptr<ParentHomeScreen> getScreenHome() const { return _home; }
    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    const std::vector<std::shared_ptr<StudentSubscription>>& getStudentListRenderData() const { return _students; }

    void enable(bool flag) override;

protected:
    void onCreationComplete() override;
    void onRemoving() override;

private:
    void newHolder(std::function<void()> whenOnStage);
    void applyTileRules();

    std::shared_ptr<platform::Container> _content;
    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<ParentLoginPasswordForm> _login;
    std::shared_ptr<ParentHomeScreen> _home;
    std::shared_ptr<StudentSubscriptionData> _subscriptionData;
    std::vector<std::shared_ptr<StudentSubscription>> _students;
    std::shared_ptr<OnlineMark> _indicator;
};

} // namespace qv
