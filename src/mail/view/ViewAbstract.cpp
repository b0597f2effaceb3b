#include "mail/view/ViewAbstract.h"

#include <stdexcept>

#include "mail/controller/interfaces/IController.h"

namespace qv::mail {

ViewAbstract::ViewAbstract() { setVisible(false); }

void ViewAbstract::update(const std::string&)
{
    throw std::logic_error("ViewAbstract \"update\" error! Implementation required");
}

double ViewAbstract::show(double delay)
{
    setVisible(true);
    return delay;
}

double ViewAbstract::hide(double delay)
{
    setVisible(false);
    return delay;
}

void ViewAbstract::setModel(std::shared_ptr<MailsModel> model)
{
    if (!_model)
        _model = std::move(model);
}

void ViewAbstract::setSoundsModel(std::shared_ptr<MailsSoundsModel> model)
{
    if (!_soundsModel)
        _soundsModel = std::move(model);
}

void ViewAbstract::setController(std::shared_ptr<IController> controller)
{
    if (_controller.expired())
        _controller = std::move(controller);
}

void ViewAbstract::action(std::string_view key, const std::vector<std::any>& args) const
{
    if (auto c = _controller.lock())
        c->action(key, args);
}

void ViewAbstract::dispose()
{
    UIAbstract::dispose();
}

} // namespace qv::mail
