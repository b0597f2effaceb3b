#pragma once

#include <memory>
#include <string>

#include "components/ui/UIAbstract.h"
#include "mail/view/interfaces/IView.h"

namespace qv::mail {

// The base of the module's plain views: invisible at first, built once (init)
// when it reaches the stage or on validate; the models and the controller are
// each taken once.
class ViewAbstract : public UIAbstract, public IView {
public:
    ViewAbstract();

    void validate() override { UIAbstract::validate(); }
    // A view that does not replace it fails.
    void update(const std::string& key) override;
    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    bool isLeaf() const override { return true; }
    void setModel(std::shared_ptr<MailsModel> model) override;
    void setSoundsModel(std::shared_ptr<MailsSoundsModel> model) override;
    void setController(std::shared_ptr<IController> controller) override;
    const std::shared_ptr<MailsModel>& model() const { return _model; }
    const std::shared_ptr<MailsSoundsModel>& soundsModel() const { return _soundsModel; }
    void dispose() override;

protected:
    void action(std::string_view key, const std::vector<std::any>& args = {}) const;

    std::shared_ptr<MailsModel> _model;
    std::shared_ptr<MailsSoundsModel> _soundsModel;
    std::weak_ptr<IController> _controller;
};

} // namespace qv::mail
