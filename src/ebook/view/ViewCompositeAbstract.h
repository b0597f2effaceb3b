#pragma once

#include <memory>

#include "components/component/Composite.h"
#include "ebook/view/ViewAbstract.h"

namespace qv::ebook {

// A view of views: every key it is told goes to each child once (in no order
// the children may rely on), without the extra values. The models and the
// controller it is given reach every child. The reader's root places the
// views on its display itself, so adding a child does not.
class ViewCompositeAbstract : public component::Composite<ViewAbstract> {
public:
    void setModel(ModelsKeeper* models) override;
    void setController(IController* controller) override;

protected:
    void place(const ViewPtr&) override {}
    void handOn(ViewAbstract& view) override;
};

// The reader's root view over the models and the controller.
class Content : public ViewCompositeAbstract {
public:
    Content(ModelsKeeper* models, IController* controller);
};

} // namespace qv::ebook
