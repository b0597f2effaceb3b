#pragma once

#include "platform/text/TextBox.h"

namespace qv::platform {

// The static text of a movie: a text box that a reader searches and marks
// (StaticTextSnapshot) but that is neither selectable nor editable. Its own
// type lets code tell static text from a text field.
class StaticText : public TextBox {
public:
    StaticText();
};

} // namespace qv::platform
