#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Clip.h"

namespace qv {

// The ruled-paper frame behind pickers, forms and tiles: its fill ("mortise"
// > "fill") is painted in one solid colour, keeping its transparency.
class RuledPaperOnFrame {
public:
    explicit RuledPaperOnFrame(std::shared_ptr<platform::Clip> frame);

    void dye(uint32_t color);

protected:
    std::shared_ptr<platform::Clip> mc;

private:
    std::shared_ptr<platform::DisplayItem> _fillMC;
};

} // namespace qv
