/*
 * Switches selection off when the text box is constructed.
 */
#include "platform/movie/StaticText.h"

namespace qv::platform {

StaticText::StaticText()
{
    setSelectable(false);
}

} // namespace qv::platform
