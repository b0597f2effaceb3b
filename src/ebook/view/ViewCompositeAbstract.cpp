/*
 * Spreads the models and the controller over a tree of views: the setters reach the present
 * children, and handOn gives a single view what the composite holds.
 */
#include "ebook/view/ViewCompositeAbstract.h"

namespace qv::ebook {

void ViewCompositeAbstract::handOn(ViewAbstract& view)
{
    view.setModel(_models);
    view.setController(_controller);
}

void ViewCompositeAbstract::setModel(ModelsKeeper* models)
{
    ViewAbstract::setModel(models);
    // Children get the argument itself, even when this view kept an earlier one.
    eachView([models](ViewAbstract& view) { view.setModel(models); });
}

void ViewCompositeAbstract::setController(IController* controller)
{
    ViewAbstract::setController(controller);
    eachView([controller](ViewAbstract& view) { view.setController(controller); });
}

Content::Content(ModelsKeeper* models, IController* controller)
{
    setModel(models);
    setController(controller);
    setVisible(true);
}

} // namespace qv::ebook
