#pragma once

#include <memory>
#include <vector>

#include "mail/view/ViewAbstract.h"

namespace qv::mail {

// The module's root view: hears both models and hands every update key to
// each child view, which takes the models and the controller from it.
class Content : public ViewAbstract {
public:
    Content(std::shared_ptr<MailsModel> model, std::shared_ptr<MailsSoundsModel> sounds,
            std::shared_ptr<IController> controller);
    ~Content() override;

    void add(std::shared_ptr<ViewAbstract> view);
    void remove(ViewAbstract* view);
    void update(const std::string& key) override;
    bool isLeaf() const override { return false; }
    void dispose() override;

private:
    std::vector<std::shared_ptr<ViewAbstract>> _views;
    std::shared_ptr<IController> _ownController;
};

} // namespace qv::mail
