/*
 * Sets ScaleGrids::DEFAULT as the scaling grid of outline(), B and sh once the base constructor
 * has run.
 */
#include "components/dynamicButton/UIbutton.h"

#include "components/dynamicButton/ScaleGrids.h"

namespace qv {

UIbutton::UIbutton(std::shared_ptr<platform::Clip> clip) : DynamicButton2(std::move(clip))
{
    outline().setScale9Grid(ScaleGrids::DEFAULT);
    B->setScale9Grid(ScaleGrids::DEFAULT);
    sh->setScale9Grid(ScaleGrids::DEFAULT);
}

} // namespace qv
