#pragma once

#include <string>

#include "model/ModelServices.h"

namespace qv {

// The device as the model asks it: on activation the full on-screen keyboard
// takes the device's Caps Lock, which may have changed while the program was
// in the background; the name is the firmware's product name.
class KeyboardDevice : public IDeviceServices {
public:
    void keyboardActivate() override;
    std::string deviceName() override;
};

} // namespace qv
