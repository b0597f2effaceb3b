#include "views/ViewsModule.h"

#include <memory>

#include "constants/Layout.h"
#include "utils/LayoutUtil.h"
#include "views/QVView.h"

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

} // namespace

void ViewsModule::registerWith()
{
    LayoutUtil::sources().fill(std::make_shared<ViewLayoutSources>());
}

} // namespace qv
