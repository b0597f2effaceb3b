/*
 * Hands TutorialsManager a live network check; registration must come before the first getInstance
 * call, which fixes the mobile-data flag.
 */
#include "tutorials/TutorialsModule.h"

#include "model/NetworkUtil.h"
#include "tutorials/TutorialsManager.h"

namespace qv {

namespace {

class DeviceMobileData : public IMobileData {
public:
    bool present() override { return NetworkUtil::getInstance().hasMobileDataConnection(); }
};

} // namespace

void TutorialsModule::registerWith()
{
    TutorialsManager::mobileData().fill(std::make_shared<DeviceMobileData>());
}

} // namespace qv
