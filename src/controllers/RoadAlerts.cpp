/*
 * Forwards popup requests to the view it was built with and drops them when that view is null, so
 * a caller needs no check of its own. The view is kept as a bare pointer, so an object of this
 * class must not be used after the view has gone. Nothing is returned, so a caller cannot tell a
 * dropped request from a shown one.
 */
#include "controllers/RoadAlerts.h"

#include "popups/PopupManager.h"
#include "views/QVView.h"

namespace qv {

// The base takes its popup manager from the view here, once, while the methods below go through
// the view at each call.
RoadAlerts::RoadAlerts(QVView* view) : AlertUtil(view ? view->getPopupManager() : nullptr), _view(view) {}

void RoadAlerts::message(const std::string& text, Callback onClose, bool large) const
{
    if (_view)
        _view->addPopupMessage(text, std::move(onClose), large);
}

void RoadAlerts::dialog(const std::string& html, bool parent, const PopupDialog::Parameters& parameters) const
{
    if (_view)
        _view->addDialogMessage(html, parent, parameters);
}

void RoadAlerts::dialog(const DialogMessage& message) const
{
    if (_view)
        _view->addDialogMessage(message);
}

void RoadAlerts::dialogInput(const std::string& html, bool parent, const PopupDialog::Parameters& parameters,
                             bool password) const
{
    if (_view)
        _view->addDialogInputMessage(html, parent, parameters, password);
}

void RoadAlerts::errorCode(const std::string& category, int id, const std::vector<std::string>& extras) const
{
    if (_view)
        _view->setDialogErrorCode(category, id, extras);
}

void RoadAlerts::wait(const std::string& text) const
{
    if (_view)
        _view->addPopupWaitMessage(text);
}

void RoadAlerts::updateWait(const std::string& text) const
{
    if (_view)
        _view->updatePopupWaitMessage(text);
}

void RoadAlerts::loading(bool shown) const
{
    if (!_view)
        return;
    if (shown)
        _view->addPopupLoadingAnimation();
    else
        _view->removePopupLoadingAnimation();
}

void RoadAlerts::remove() const
{
    if (_view)
        _view->getPopupManager()->removePopup();
}

} // namespace qv
