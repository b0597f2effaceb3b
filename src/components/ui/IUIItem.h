#pragma once

namespace qv {

// What every toolkit item offers its users: a build on demand, disposal,
// placement and the delayed show and hide whose results callers chain on.
class IUIItem {
public:
    virtual ~IUIItem() = default;

    virtual void validate() = 0;
    virtual void dispose() = 0;
    virtual bool isCreated() const = 0;
    virtual bool isDisposed() const = 0;
    virtual void scale(double factor) = 0;
    virtual void move(double x, double y) = 0;
    // Both give the seconds until the item is fully shown or hidden.
    virtual double show(double delay = 0) = 0;
    virtual double hide(double delay = 0) = 0;
};

} // namespace qv
