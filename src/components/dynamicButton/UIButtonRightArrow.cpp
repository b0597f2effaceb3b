/*
 * Gives B, sh and, when it is set, sk the same GRID after the base constructor has run.
 */
#include "components/dynamicButton/UIButtonRightArrow.h"

namespace qv {

UIButtonRightArrow::UIButtonRightArrow(std::shared_ptr<platform::Clip> clip) : DynamicButton2(std::move(clip))
{
    arrow = 1;
    if (sk)
        sk->setScale9Grid(GRID);
    B->setScale9Grid(GRID);
    sh->setScale9Grid(GRID);
}

} // namespace qv
