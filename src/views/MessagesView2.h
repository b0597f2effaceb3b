#pragma once

#include <memory>

#include "platform/events/ListenerScope.h"
#include "views/screens/PanelScreenView.h"

namespace qv {

class AssetContainer;
class MessagesForm2;

// The full screen that hosts the mailbox: the wallpaper, the holder and the
// messages panel. It passes the panel's reports on as screen events and
// offers what the controller calls back.
class MessagesView2 : public PanelScreenView {
public:
    static constexpr const char* TITLE = "Messages";

    MessagesView2();
    ~MessagesView2() override;

    // demo: the developer switch is on and the mailbox shows the demonstration messages.
    void init(bool demo = false);
    void gotoMainMenu() {}
    void enable(bool flag) override;
    void shade();
    void unshade();
    const std::shared_ptr<MessagesForm2>& form() const { return _form; }
    const std::shared_ptr<AssetContainer>& holder() const { return _assetForm; }

protected:
    void onCreationComplete() override;
    void beforeAnnounce() override;

private:
    std::shared_ptr<MessagesForm2> _form;
    platform::ListenerScope _formListeners; // last: goes before the form
};

} // namespace qv
