#include "utils/SystemUtils.h"

#include "platform/device/DeviceInfo.h"

namespace qv {

bool SystemUtils::isMac() { return isMac(platform::DeviceInfo::osName()); }

} // namespace qv
