#pragma once

#include <string_view>

#include "components/component/ViewBase.h"

namespace qv::component {

// A view over its module's controller interface (which derives
// IController<Args>): it keeps the first controller given, without owning it,
// and forgets it at dispose, so a disposed view sends no action.
template <class Controller>
class View : public ViewBase {
public:
    using Arguments = typename Controller::Arguments;

    virtual void setController(Controller* controller)
    {
        if (!_controller && !_disposed)
            _controller = controller;
    }
    Controller* controller() const { return _controller; }

protected:
    void forget() override { _controller = nullptr; }

    // The controller's action, while the view has one.
    void action(std::string_view key, const Arguments& args) const
    {
        if (_controller && !_disposed)
            _controller->action(key, args);
    }

    Controller* _controller = nullptr;
};

} // namespace qv::component
