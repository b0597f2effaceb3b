#pragma once

#include "mail/view/ViewCompositeAbstract.h"
#include "platform/events/ListenerScope.h"

namespace qv::mail {

// The module's root view: hears both models and hands every update key to
// each child view, which takes the models and the controller from it.
class Content : public ViewCompositeAbstract {
public:
    Content(MailsModel* model, MailsSoundsModel* sounds, IController* controller);
    ~Content() override;

protected:
    // Stops hearing the models before it lets them go.
    void forget() override;
    platform::ListenerScope _modelListeners; // on the mail and sounds models
};

} // namespace qv::mail
