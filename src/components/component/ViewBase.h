#pragma once

#include <string_view>

#include "platform/display/Container.h"

namespace qv::component {

// The life of every view of a component module (the textbook reader, the
// messages module). A view is a plain display container that never changes
// a model: it turns the user's input into actions of its module's controller
// and redraws on the models' update keys.
//
// Life: hidden at first; built once (init), when it first reaches the stage
// or on validate, whichever comes first, and never after dispose; told one
// update key at a time; disposed once.
//
// Ownership, one rule for both modules: the module's main object owns its
// models and its controller and disposes its root view before they go. A
// view holds the models and the controller it is given as plain pointers,
// keeps the first of each, never frees them, and forgets them when it is
// disposed (forget): a disposed view calls no controller and reads no model.
// A composite owns its child views.
class ViewBase : public platform::Container {
public:
    ViewBase();
    ~ViewBase() override;

    virtual void validate();
    // A view that does not replace it fails at its first key.
    virtual void update(std::string_view key);
    virtual void scale(double factor) { setScale(factor); }
    // At once when the delay is not positive, else after it; both give the delay.
    virtual double show(double delay = 0);
    virtual double hide(double delay = 0);
    // Once: marks the view disposed, forgets what it holds, takes it off its container.
    virtual void dispose();
    virtual bool isLeaf() const { return true; }
    bool isBuilt() const { return _built; }
    bool isDisposed() const { return _disposed; }

protected:
    // The build step; overrides return early when built (or disposed), then call it.
    virtual void init();
    // Drops the models and the controller the view holds; dispose calls it.
    virtual void forget() {}
    void onStageChanged(platform::Stage* oldStage, platform::Stage* newStage) override;

    bool _built = false;
    bool _disposed = false;

private:
    void visibleLater(double delay, bool shown);
};

} // namespace qv::component
