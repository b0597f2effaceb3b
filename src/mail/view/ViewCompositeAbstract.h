#pragma once

#include "components/component/Composite.h"
#include "mail/view/ViewAbstract.h"

namespace qv::mail {

// The module's view of views: each key goes to every child once, only the
// key; the model, the sounds model and the controller it is given reach
// every child, and a child added takes them from it.
class ViewCompositeAbstract : public component::Composite<ViewAbstract> {
public:
    bool isLeaf() const override { return false; }
    void setModel(MailsModel* model) override;
    void setSoundsModel(MailsSoundsModel* model) override;
    void setController(IController* controller) override;

protected:
    void handOn(ViewAbstract& view) override;
};

} // namespace qv::mail
