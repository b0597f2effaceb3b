#include "mail/view/Content.h"

#include "mail/events/ModelEvent.h"
#include "mail/model/MailsModel.h"
#include "mail/model/MailsSoundsModel.h"

namespace qv::mail {

Content::Content(MailsModel* model, MailsSoundsModel* sounds, IController* controller)
{
    setModel(model);
    setSoundsModel(sounds);
    setController(controller);
    setVisible(true);
    auto onUpdate = [this](platform::Event& e) { update(ModelEvent::keyOf(e)); };
    if (_model)
        _modelListeners.listen(*_model, ModelEvent::UPDATED, onUpdate);
    if (_soundsModel)
        _modelListeners.listen(*_soundsModel, ModelEvent::UPDATED, onUpdate);
}

// A root left undisposed still holds live models: the scope takes its
// listeners off them.
Content::~Content() = default;

void Content::forget()
{
    _modelListeners.clear();
    ViewCompositeAbstract::forget();
}

} // namespace qv::mail
