/*
 * Renders an entry as one line of text, leaving out its string key.
 */
#include "components/unscroller/ItemData.h"

namespace qv {

std::string ItemData::toString() const
{
    return "[ItemData id=" + std::to_string(_id) + " label=\"" + _label + "\" selected=" +
           (_selected ? "true" : "false") + "]";
}

} // namespace qv
