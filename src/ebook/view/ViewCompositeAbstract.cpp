#include "ebook/view/ViewCompositeAbstract.h"

#include <algorithm>

namespace qv::ebook {

void ViewCompositeAbstract::add(std::shared_ptr<ViewAbstract> view)
{
    if (!view || std::find(_views.begin(), _views.end(), view) != _views.end())
        return;
    _views.push_back(view);
    view->setModel(_models);
    view->setController(_controller);
}

void ViewCompositeAbstract::remove(const ViewAbstract* view)
{
    _views.erase(std::remove_if(_views.begin(), _views.end(), [&](const auto& v) { return v.get() == view; }),
                 _views.end());
}

void ViewCompositeAbstract::update(std::string_view key)
{
    // A child may nest keys or leave: walk a copy.
    auto views = _views;
    for (const auto& view : views)
        if (!view->isDisposed())
            view->update(key);
}

void ViewCompositeAbstract::setModel(ModelsKeeper* models)
{
    ViewAbstract::setModel(models);
    for (const auto& view : _views)
        view->setModel(_models);
}

void ViewCompositeAbstract::setController(IController* controller)
{
    ViewAbstract::setController(controller);
    for (const auto& view : _views)
        view->setController(_controller);
}

Content::Content(ModelsKeeper* models, IController* controller)
{
    setModel(models);
    setController(controller);
    setVisible(true);
}

} // namespace qv::ebook
