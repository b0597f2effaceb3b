#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/codec/JsonFwd.h"
#include "platform/display/Container.h"

namespace qv::ebook {

class IController;
class ModelsKeeper;

// The base of the reader's views: a container that never changes a model. It
// turns the user's taps into the controller's actions and redraws on the
// models' update keys. Built once, on reaching the stage or on validate.
class ViewAbstract : public platform::Container {
public:
    ViewAbstract();
    ~ViewAbstract() override;
    virtual void validate();
    // A subclass that keeps no override fails at its first key.
    virtual void update(std::string_view key);
    virtual void scale(double factor) { setScale(factor); }
    virtual double show(double delay = 0);
    virtual double hide(double delay = 0);
    virtual void dispose();
    virtual bool isLeaf() const { return true; }
    // The first models and controller given stay.
    virtual void setModel(ModelsKeeper* models);
    virtual void setController(IController* controller);
    ModelsKeeper* model() const { return _models; }
    bool isBuilt() const { return _built; }
    bool isDisposed() const { return _disposed; }

protected:
    virtual void init();
    void onStageChanged(platform::Stage* oldStage, platform::Stage* newStage) override;
    // The controller's action, when there is a controller.
    void action(std::string_view key, const Json& args);
    void action(std::string_view key);

    ModelsKeeper* _models = nullptr;
    IController* _controller = nullptr;
    bool _built = false;
    bool _disposed = false;
};

} // namespace qv::ebook
