#pragma once

#include <memory>
#include <vector>

#include "ebook/view/ViewAbstract.h"

namespace qv::ebook {

// A view of views: every key it is told goes to each child once (in no order
// the children may rely on), without the extra values.
class ViewCompositeAbstract : public ViewAbstract {
public:
    // Adding a child twice adds it once; removing a stranger does nothing.
    virtual void add(std::shared_ptr<ViewAbstract> view);
    virtual void remove(const ViewAbstract* view);
    void update(std::string_view key) override;
    bool isLeaf() const override { return false; }
    void setModel(ModelsKeeper* models) override;
    void setController(IController* controller) override;
    const std::vector<std::shared_ptr<ViewAbstract>>& views() const { return _views; }

private:
    std::vector<std::shared_ptr<ViewAbstract>> _views;
};

// The reader's root view over the models and the controller.
class Content : public ViewCompositeAbstract {
public:
    Content(ModelsKeeper* models, IController* controller);
};

} // namespace qv::ebook
