/*
 * Finds the paper's fill once, on construction, and recolours it on request; a design without that
 * fill throws there, so dye needs no null check.
 */
#include "components/RuledPaperOnFrame.h"

#include <stdexcept>

namespace qv {

RuledPaperOnFrame::RuledPaperOnFrame(std::shared_ptr<platform::Clip> frame) : mc(std::move(frame))
{
    auto mortise = mc->childAs<platform::Container>("mortise");
    _fillMC = mortise ? mortise->childByName("fill") : nullptr;
    if (!_fillMC)
        throw std::logic_error("ruled paper design: no \"mortise\" > \"fill\"");
}

void RuledPaperOnFrame::dye(uint32_t color)
{
    _fillMC->setColorTransform(platform::ColorTransform::solid(color));
}

} // namespace qv
