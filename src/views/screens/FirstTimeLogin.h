#pragma once

#include <memory>

#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;

// The first-run parent sign-in panel on its holder. The login screen builds
// it on a fresh holder and releases it through exit; the controller lays it
// out once the holder is on the stage.
// FIXME: the e-mail and password inputs, Next and the forgot-password link
// come with the sign-in panel itself; this class holds only what the login
// screen calls.
class FirstTimeLogin : public HeaderAndBodyScreen {
public:
    explicit FirstTimeLogin(std::shared_ptr<AssetContainer> holder);
    ~FirstTimeLogin() override;

    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    // Takes the form's parts off the holder; safe to call twice.
    void exit();
    bool exited() const { return _exited; }

private:
    std::shared_ptr<AssetContainer> _holder;
    bool _exited = false;
};

} // namespace qv
