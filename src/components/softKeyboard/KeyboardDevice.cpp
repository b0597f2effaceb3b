#include "components/softKeyboard/KeyboardDevice.h"

#include "components/softKeyboard/QVFullKeyboard.h"
#include "platform/device/DeviceInfo.h"

namespace qv {

void KeyboardDevice::keyboardActivate()
{
    // No keyboard made yet: the next one takes the state when it starts.
    if (auto keyboard = QVFullKeyboard::instance())
        keyboard->activate();
}

std::string KeyboardDevice::deviceName()
{
    return platform::DeviceInfo::deviceName();
}

} // namespace qv
