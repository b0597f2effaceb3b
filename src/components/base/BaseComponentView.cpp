/*
 * Fixes the order of the view's setup and leaves both steps to subclasses.
 */
#include "components/base/BaseComponentView.h"

#include <stdexcept>

namespace qv {

void BaseComponentView::init()
{
    initModelEventListeners();
    initSubComponents();
}

void BaseComponentView::dispose()
{
    // Only the references go here; this removes no listeners that a subclass added.
    _model.reset();
    _controller.reset();
}

void BaseComponentView::initModelEventListeners()
{
    throw std::logic_error("Override in subclass");
}

void BaseComponentView::initSubComponents()
{
    throw std::logic_error("Override in subclass");
}

} // namespace qv
