#pragma once

#include "components/textLayerMagic/GlowingText.h"

namespace qv {

// The title of a page header.
class PageHeaderText : public GlowingText {
public:
    using GlowingText::GlowingText;
};

} // namespace qv
