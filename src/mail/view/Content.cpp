#include "mail/view/Content.h"

#include <algorithm>

#include "mail/events/ModelEvent.h"
#include "mail/model/MailsModel.h"
#include "mail/model/MailsSoundsModel.h"

namespace qv::mail {

Content::Content(std::shared_ptr<MailsModel> model, std::shared_ptr<MailsSoundsModel> sounds,
                 std::shared_ptr<IController> controller)
    : _ownController(controller)
{
    setModel(model);
    setSoundsModel(sounds);
    setController(controller);
    setVisible(true);
    auto onUpdate = [this](platform::Event& e) { update(static_cast<ModelEvent&>(e).data()); };
    _model->addEventListener(ModelEvent::UPDATED, onUpdate, false, 0, this);
    _soundsModel->addEventListener(ModelEvent::UPDATED, onUpdate, false, 0, this);
}

Content::~Content()
{
    if (_model)
        _model->removeListenersOf(this);
    if (_soundsModel)
        _soundsModel->removeListenersOf(this);
}

void Content::add(std::shared_ptr<ViewAbstract> view)
{
    if (!view || std::find(_views.begin(), _views.end(), view) != _views.end())
        return;
    _views.push_back(view);
    addChild(view);
    view->setModel(_model);
    view->setSoundsModel(_soundsModel);
    view->setController(_ownController);
}

void Content::remove(ViewAbstract* view)
{
    auto it = std::find_if(_views.begin(), _views.end(), [view](const auto& v) { return v.get() == view; });
    if (it == _views.end())
        return;
    if (view->parent() == this)
        removeChild(view);
    _views.erase(it);
}

void Content::update(const std::string& key)
{
    // A key may be handled while another is: the list is copied.
    auto views = _views;
    for (auto& v : views)
        v->update(key);
}

void Content::dispose()
{
    if (_model)
        _model->removeListenersOf(this);
    if (_soundsModel)
        _soundsModel->removeListenersOf(this);
    ViewAbstract::dispose();
}

} // namespace qv::mail
