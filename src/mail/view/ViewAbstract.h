#pragma once

#include <string_view>

#include "components/component/View.h"
#include "mail/controller/interfaces/IController.h"
#include "mail/view/interfaces/IView.h"

namespace qv::mail {

// The base of the module's plain views: invisible at first, built once (init)
// when it reaches the stage or on validate. The model, the sounds model and
// the controller belong to the facade; each is taken once and forgotten at
// dispose.
class ViewAbstract : public component::View<IController>, public IView {
public:
    void validate() override { View::validate(); }
    // A view that does not replace it fails.
    void update(std::string_view key) override { View::update(key); }
    double show(double delay = 0) override { return View::show(delay); }
    bool isLeaf() const override { return true; }
    void setModel(MailsModel* model) override;
    void setSoundsModel(MailsSoundsModel* model) override;
    void setController(IController* controller) override { View::setController(controller); }
    MailsModel* model() const { return _model; }
    MailsSoundsModel* soundsModel() const { return _soundsModel; }

protected:
    void forget() override;
    using View::action;
    void action(std::string_view key) const { action(key, {}); }

    MailsModel* _model = nullptr;
    MailsSoundsModel* _soundsModel = nullptr;
};

} // namespace qv::mail
