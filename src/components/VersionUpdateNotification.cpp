/*
 * Switches the version tag between its frames and keeps the click listener in step: only the
 * available state listens. The tag clip must not be null, as the three state methods use it
 * unchecked.
 */
#include "components/VersionUpdateNotification.h"

#include <string>

#include "constants/QVEvents.h"
#include "platform/input/InputEvents.h"

namespace qv {

VersionUpdateNotification::VersionUpdateNotification(std::shared_ptr<platform::Clip> tag) : asset(std::move(tag)) {}

VersionUpdateNotification::~VersionUpdateNotification()
{
    stopListening();
}

void VersionUpdateNotification::showTagAvailable()
{
    asset->gotoAndStop("available");
    asset->setMouseEnabled(true);
    asset->setButtonMode(true);
    asset->setUseHandCursor(true);
    // Showing the available tag again must not add a second listener, or one tap would send the
    // event twice.
    if (!_clickListener.empty())
        return;
    _clickListener.listen(*asset, platform::InputEvents::CLICK, [clip = asset.get()](platform::Event&) {
        clip->dispatch(std::string(QVEvents::EVENT_VIEW_LOGIN_UPDATE_CLICK), true);
    });
}

void VersionUpdateNotification::showTagRequired()
{
    asset->gotoAndStop("required");
    // Only the listener goes; the button and mouse settings stay as they were until clear.
    stopListening();
}

void VersionUpdateNotification::clear()
{
    asset->gotoAndStop(1);
    stopListening();
    asset->setButtonMode(false);
    asset->setUseHandCursor(false);
    asset->setMouseEnabled(false);
    asset->setMouseChildren(false);
}

void VersionUpdateNotification::stopListening()
{
    _clickListener.clear();
}

} // namespace qv
