/*
 * Throws from initComponent, so a subclass that forgets to override it fails at the first call.
 */
#include "components/base/BaseComponentController.h"

#include <stdexcept>

namespace qv {

void BaseComponentController::initComponent()
{
    throw std::logic_error("Override in subclass");
}

} // namespace qv
