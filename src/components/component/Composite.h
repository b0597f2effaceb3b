#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace qv::component {

// A view of views over a module's view base ViewT. It owns its children:
// each is listed once, in no order a child may rely on. Every key it is told
// goes to each child not yet disposed (a child may handle nested keys or
// leave meanwhile), without extra values; dispose goes to every child before
// the composite itself. What the composite holds (models, controller) is
// handed to each child it adds (handOn) and, when given later, to every
// child by the module's setters (eachView).
template <class ViewT>
class Composite : public ViewT {
public:
    using ViewPtr = std::shared_ptr<ViewT>;

    // Adding a child twice adds it once.
    virtual void add(ViewPtr view)
    {
        if (!view || std::find(_views.begin(), _views.end(), view) != _views.end())
            return;
        _views.push_back(view);
        place(view);
        handOn(*view);
    }

    // A stranger is ignored; a child is forgotten and taken off the display.
    virtual void remove(const ViewT* view)
    {
        auto it = std::find_if(_views.begin(), _views.end(), [view](const auto& v) { return v.get() == view; });
        if (it == _views.end())
            return;
        auto gone = *it;
        _views.erase(it);
        if (gone->parent() == this)
            this->removeChild(gone.get());
    }

    void update(std::string_view key) override
    {
        auto views = _views;
        for (const auto& view : views)
            if (!view->isDisposed())
                view->update(key);
    }

    void dispose() override
    {
        if (this->_disposed)
            return;
        auto views = _views;
        for (const auto& view : views)
            view->dispose();
        ViewT::dispose();
    }

    bool isLeaf() const override { return false; }
    const std::vector<ViewPtr>& views() const { return _views; }

protected:
    // A new child becomes a display child on top.
    virtual void place(const ViewPtr& view) { this->addChild(view); }
    // Gives a new child what the composite holds.
    virtual void handOn(ViewT& view) = 0;

    template <class Fn>
    void eachView(Fn fn) const
    {
        for (const auto& view : _views)
            fn(*view);
    }

private:
    std::vector<ViewPtr> _views;
};

} // namespace qv::component
