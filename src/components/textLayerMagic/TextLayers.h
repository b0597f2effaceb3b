#pragma once

#include <memory>
#include <string_view>

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "platform/text/TextFormat.h"

namespace qv::textlayers {

// The named text field of a layered title; a design without it is a defect
// and fails loudly.
std::shared_ptr<platform::TextBox> field(const platform::Clip& clip, std::string_view name);
// Applies format to the field's text and to the text it is given later.
void applyFormat(platform::TextBox& field, const platform::TextFormat& format);
// Embedded fonts, advanced anti-aliasing and sub-pixel grid fitting are
// hints our text engine does without; the call marks where the design asks.
inline void setRenderingHints(platform::TextBox&) {}

} // namespace qv::textlayers
