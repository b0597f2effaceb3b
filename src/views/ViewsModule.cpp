#include "views/ViewsModule.h"

#include <memory>

#include "constants/Layout.h"
#include "utils/LayoutUtil.h"
#include "views/QVView.h"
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

// The view manager of the moment: none before the application has built it.
class CurrentScreenHost : public ILessonScreenHost {
public:
    IScreenHost* host() override { return QVView::getInstance(); }
};

} // namespace

void ViewsModule::registerWith()
{
    LayoutUtil::sources().fill(std::make_shared<ViewLayoutSources>());
    LessonSession::screenHost.fill(std::make_shared<CurrentScreenHost>());
}

} // namespace qv
