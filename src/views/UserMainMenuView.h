#pragma once

#include <memory>

#include "views/base/QVScreenView.h"

namespace qv::platform {
class Container;
class DisplayItem;
class LayoutGroup;
} // namespace qv::platform

namespace qv {

class AssetContainer;
class DebugPopup;
class StudentHomeMainMenu;

// The student home as a screen of the navigator: the student's wallpaper
// behind the home panel. It announces itself, adds the panel's holder when
// asked and builds the panel; the controller fills it. Coming back to it
// after a screen above is popped announces it again, so it is built anew.
class UserMainMenuView : public QVScreenView {
public:
    static constexpr const char* TITLE = "UserMainMenu";

    UserMainMenuView();
    ~UserMainMenuView() override;

    // A new holder in the content group; EVENT_VIEW_MMENU_INITIALIZED follows.
    void initializeView();
    void gotoMainMenu();
    const std::shared_ptr<StudentHomeMainMenu>& getScreenMainMenu() const { return _screenMainMenu; }
    void enable(bool flag) override;
    // What the wallpaper loader shows; null shows nothing.
    void setWallpaper(std::shared_ptr<platform::DisplayItem> picture);

    platform::Container& studentWP() const { return *_studentWP; }
    const std::shared_ptr<AssetContainer>& assetForm() const { return _assetForm; }

protected:
    void onCreationComplete() override;
    void onActivate() override;
    void onRemoving() override;

private:
    std::shared_ptr<platform::Container> _studentWP;
    std::shared_ptr<platform::Container> _mainMenuGroup;
    std::shared_ptr<platform::LayoutGroup> _screenContent;
    std::shared_ptr<DebugPopup> _debugPopup;
    std::shared_ptr<AssetContainer> _assetForm;
    std::shared_ptr<StudentHomeMainMenu> _screenMainMenu;
};

} // namespace qv
