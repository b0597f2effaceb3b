#pragma once

#include <memory>
#include <string_view>

#include "platform/display/Clip.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/text/TextBox.h"

namespace qv::labelledbutton {

// The children of a labelled-button design clip. A missing required child is
// a defect of the design and fails loudly.
std::shared_ptr<platform::Clip> requiredClip(const platform::Clip& clip, std::string_view name);
std::shared_ptr<platform::DisplayItem> requiredItem(const platform::Clip& clip, std::string_view name);
std::shared_ptr<platform::TextBox> requiredText(const platform::Clip& clip, std::string_view name);
std::shared_ptr<platform::Clip> optionalClip(const platform::Clip& clip, std::string_view name);

// The enabled flag of a hit area or body: a clip's own flag, else its pointer input.
void setEnabledFlag(platform::DisplayItem& item, bool on);
// Shows a frame of a part that may be a plain item.
void showFrame(platform::DisplayItem* item, int frame);

// The label's colour on a dyed body: the design's own (white on the course
// colours) or a dark ink, whichever reads better on the body as the dye
// turns it; the light dyes (yellow, light green, light purple, grey) take
// the ink.
void labelFollowsDye(platform::DisplayItem& body, platform::TextBox& label, uint32_t designColour,
                     const platform::ColorMatrixFilter& dye);

} // namespace qv::labelledbutton
