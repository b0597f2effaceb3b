#include "views/ViewsModule.h"

#include <memory>

#include "constants/Layout.h"
#include "tutorials/TutorialsKeys.h"
#include "tutorials/TutorialsManager.h"
#include "utils/LayoutUtil.h"
#include "views/QVView.h"
#include "views/screens/StudentHomeMainMenu.h"
#include "views/screens/components/lesson/LessonSession.h"

namespace qv {

namespace {

class ViewLayoutSources : public LayoutUtil::Sources {
public:
    // The view manager of the moment: none before the application has built it.
    LayoutUtil::Ratios ratios() override
    {
        auto* view = QVView::getInstance();
        return view ? view->ratios() : LayoutUtil::Ratios{};
    }
    LayoutUtil::Size appSize() override { return {Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT}; }
};

// The guided tours as the student and parent screens start them.
class ScreenTours : public IStudentHomeTour {
public:
    bool isAvailable(const std::string& tour) override { return TutorialsManager::isAvailable(tour); }
    void showTutorial(const std::string& tour, std::shared_ptr<platform::Container> parent,
                      std::function<void(int)> target, double delaySeconds, std::function<void()> onExit) override
    {
        TutorialsManager::getInstance().showTutorial(tour, std::move(parent), std::move(target),
                                                     TutorialsKeys::CROSS_EXIT, delaySeconds, std::move(onExit));
    }
};

// The view manager of the moment: none before the application has built it.
class CurrentScreenHost : public ILessonScreenHost {
public:
    IScreenHost* host() override { return QVView::getInstance(); }
};

} // namespace

void ViewsModule::registerWith()
{
    LayoutUtil::sources().fill(std::make_shared<ViewLayoutSources>());
    StudentHomeMainMenu::tours().fill(std::make_shared<ScreenTours>());
    LessonSession::screenHost.fill(std::make_shared<CurrentScreenHost>());
}

} // namespace qv
