/*
 * Spreads the models and the controller a composite is given to its child views, at the moment
 * they are set and again to a child handed on later.
 */
#include "mail/view/ViewCompositeAbstract.h"

namespace qv::mail {

void ViewCompositeAbstract::handOn(ViewAbstract& view)
{
    view.setModel(_model);
    view.setSoundsModel(_soundsModel);
    view.setController(_controller);
}

void ViewCompositeAbstract::setModel(MailsModel* model)
{
    // The composite also holds the pointer itself, because handOn passes on _model.
    ViewAbstract::setModel(model);
    eachView([model](ViewAbstract& view) { view.setModel(model); });
}

void ViewCompositeAbstract::setSoundsModel(MailsSoundsModel* model)
{
    ViewAbstract::setSoundsModel(model);
    eachView([model](ViewAbstract& view) { view.setSoundsModel(model); });
}

void ViewCompositeAbstract::setController(IController* controller)
{
    ViewAbstract::setController(controller);
    eachView([controller](ViewAbstract& view) { view.setController(controller); });
}

} // namespace qv::mail
