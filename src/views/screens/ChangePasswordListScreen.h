#pragma once

#include "platform/core/LifeToken.h"

#include "platform/events/ListenerScope.h"
#include "views/screens/StudentLoginSelectorScreen.h"

namespace qv {

// The change-password list: "Change Your Parent Password" first, then a name
// tag per student of this device. A tap sends the change event; a student's
// tap takes the list off the holder at once. It may be laid out again.
class ChangePasswordListScreen : public StudentLoginSelectorScreen {
public:
    static constexpr const char* PARENT_ENTRY = "Change Your Parent Password";

    // services: the password screen's (ScreenServices.h).
    explicit ChangePasswordListScreen(std::shared_ptr<AssetContainer> holder,
                                      std::shared_ptr<ScreenServices> services = nullptr);
    ~ChangePasswordListScreen() override;

    void layout() override;

protected:
    std::shared_ptr<PageHeaderUI> headerType() override;
    void showHeader() override;
    std::shared_ptr<StudentSubscription> getParentData() override;
    std::shared_ptr<Unscroller> getScrollerClass(std::shared_ptr<platform::Clip> picker) override;
    std::string getListItemEvent() const override;
    void eventUnscrollerClick(platform::Event& event) override;

private:
    void onBack();

    bool _laidOutBefore = false;
    bool _backTapped = false;
    LifeToken _life;
    platform::ListenerScope _listeners;
};

} // namespace qv
