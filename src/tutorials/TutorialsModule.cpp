#include "tutorials/TutorialsModule.h"

#include "model/NetworkUtil.h"
#include "tutorials/TutorialsKeys.h"
#include "tutorials/TutorialsManager.h"
#include "views/screens/StudentHomeMainMenu.h"

namespace qv {

namespace {

class StudentHomeTours : public IStudentHomeTour {
public:
    bool isAvailable(const std::string& tour) override { return TutorialsManager::isAvailable(tour); }
    void showTutorial(const std::string& tour, std::shared_ptr<platform::Container> parent,
                      std::function<void(int)> target, double delaySeconds, std::function<void()> onExit) override
    {
        TutorialsManager::getInstance().showTutorial(tour, std::move(parent), std::move(target),
                                                     TutorialsKeys::CROSS_EXIT, delaySeconds, std::move(onExit));
    }
};

class DeviceMobileData : public IMobileData {
public:
    bool present() override { return NetworkUtil::getInstance().hasMobileDataConnection(); }
};

} // namespace

void TutorialsModule::registerWith()
{
    TutorialsManager::mobileData().fill(std::make_shared<DeviceMobileData>());
    StudentHomeMainMenu::tours().fill(std::make_shared<StudentHomeTours>());
}

} // namespace qv
