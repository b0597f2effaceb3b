#pragma once

#include <memory>
#include <string>

#include "views/base/QVScreenView.h"

namespace qv::platform {
class Container;
class LayoutGroup;
} // namespace qv::platform

namespace qv {

class AssetContainer;

// A full screen that holds one panel: the wallpaper behind, a vertical
// content group with the panel's holder in front, the online indicator, and
// one creation event announced on the first activation.
class PanelScreenView : public QVScreenView {
public:
    PanelScreenView(const std::string& title, const std::string& name, std::string creationEvent);
    ~PanelScreenView() override;

protected:
    void onCreationComplete() override;
    void onActivate() override;
    void onRemoving() override;
    // Runs once, just before the creation event.
    virtual void beforeAnnounce() {}
    // Swaps the holder in the content group for a new, empty one.
    void replaceHolder();

    std::shared_ptr<platform::Container> _wallpaper;
    std::shared_ptr<platform::LayoutGroup> _screenContent;
    std::shared_ptr<AssetContainer> _assetForm;

private:
    std::string _creationEvent;
    bool _announced = false;
};

} // namespace qv
