#pragma once

#include <string_view>

#include "components/component/View.h"
#include "ebook/controller/IController.h"

namespace qv::ebook {

class ModelsKeeper;

// The base of the reader's views: a container that never changes a model. It
// turns the user's taps into the controller's actions and redraws on the
// models' update keys. Built once, on reaching the stage or on validate. The
// models and the controller belong to the reader's root; the view keeps the
// first of each given and forgets them at dispose.
class ViewAbstract : public component::View<IController> {
public:
    ViewAbstract();
    ~ViewAbstract() override;
    virtual void setModel(ModelsKeeper* models);
    ModelsKeeper* model() const { return _models; }

protected:
    void forget() override;
    using component::View<IController>::action;
    void action(std::string_view key) const { action(key, Json::array()); }

    ModelsKeeper* _models = nullptr;
};

} // namespace qv::ebook
