#pragma once

#include <memory>

#include "platform/display/Clip.h"
#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv {

// The version tag of the student selector's header: frame 1 cleared, the
// labelled frames "available" (tappable: a tap sends the bubbling
// EVENT_VIEW_LOGIN_UPDATE_CLICK from the tag clip) and "required".
class VersionUpdateNotification : public QVBaseClass {
public:
    explicit VersionUpdateNotification(std::shared_ptr<platform::Clip> tag);
    ~VersionUpdateNotification() override;

    void showTagAvailable();
    void showTagRequired();
    // Back to frame 1, inert.
    void clear();

protected:
    std::shared_ptr<platform::Clip> asset;

private:
    void stopListening();

    platform::ListenerScope _clickListener;
};

} // namespace qv
