#pragma once

#include <memory>

#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;

// The student password panel, built on the selector's holder above the
// locked selector. The login screen relays its two events from the holder.
// FIXME: the password box, the toggle and the Next and Back buttons come
// with the password panel itself; this class holds only what the login
// screen calls.
class StudentLoginPasswordForm : public HeaderAndBodyScreen {
public:
    explicit StudentLoginPasswordForm(std::shared_ptr<AssetContainer> holder);
    ~StudentLoginPasswordForm() override;

    const std::shared_ptr<AssetContainer>& holder() const { return _holder; }
    // Stops listening and releases the inputs; safe to call twice.
    void exit();
    bool exited() const { return _exited; }

private:
    std::shared_ptr<AssetContainer> _holder;
    bool _exited = false;
};

} // namespace qv
