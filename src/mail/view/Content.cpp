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
        _model->addEventListener(ModelEvent::UPDATED, onUpdate, false, 0, this);
    if (_soundsModel)
        _soundsModel->addEventListener(ModelEvent::UPDATED, onUpdate, false, 0, this);
}

Content::~Content()
{
    // A root left undisposed still holds live models: its owner outlives it.
    if (_model)
        _model->removeListenersOf(this);
    if (_soundsModel)
        _soundsModel->removeListenersOf(this);
}

void Content::forget()
{
    if (_model)
        _model->removeListenersOf(this);
    if (_soundsModel)
        _soundsModel->removeListenersOf(this);
    ViewCompositeAbstract::forget();
}

} // namespace qv::mail
