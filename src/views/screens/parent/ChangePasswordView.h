#pragma once

#include <memory>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/WatchedScreenView.h"

namespace qv::platform {
class Container;
}

namespace qv {

class AssetContainer;
class ChangePasswordForm;
class ChangePasswordListScreen;
class StudentSubscription;
class StudentSubscriptionData;

// The screen on which the signed-in parent changes their own password or a
// student's: one holder with the list, and a form over it or in its place.
// It decides nothing; the controller checks, sends and brings the list back.
class ChangePasswordView : public WatchedScreenView {
public:
    static constexpr const char* TYPE_NAME = "ChangePasswordView";

    ChangePasswordView();
    ~ChangePasswordView() override;

    // Scales the backdrop to the screen's ratio; the controller calls it on
    // the screen's first resize (EVENT_VIEW_CHANGE_PASSWORD_LIST_RESIZE).
    void resizeNow();
    const std::shared_ptr<platform::Container>& wallpaper() const { return _wallpaper; }

    // The list (made on the first call with these students) laid out again;
    // a form still open exits first.
    void showStudentsListScreen(std::vector<std::shared_ptr<StudentSubscription>> students,
                                std::shared_ptr<StudentSubscriptionData> accounts);
    void showChangePasswordForm(bool parentMode);
    std::shared_ptr<ChangePasswordListScreen> getStudentsListScreen() const { return _list; }
    std::shared_ptr<ChangePasswordForm> getChangePasswordForm() const { return _form; }
    void enable(bool flag) override;

protected:
    void onActivate() override;

private:
    void onResize();

    std::shared_ptr<platform::Container> _wallpaper;
    std::shared_ptr<platform::Container> _screen;
    std::shared_ptr<platform::Container> _content;
    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<ChangePasswordListScreen> _list;
    std::shared_ptr<ChangePasswordForm> _form;
    int _resizeCount = 0;
    platform::ListenerScope _stageListeners;
};

} // namespace qv
