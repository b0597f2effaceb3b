/*
 * Each state is one frame of the child picture, which must not be null because the constructor
 * uses it unchecked.
 */
#include "components/OnlineIndicator.h"

namespace qv {

OnlineIndicator::OnlineIndicator(std::shared_ptr<platform::Clip> picture) : assets(std::move(picture))
{
    assets->setMouseEnabled(false);
    assets->setMouseChildren(false);
    addChild(assets);
}

void OnlineIndicator::online()
{
    assets->gotoAndStop(1);
}

void OnlineIndicator::offline()
{
    assets->gotoAndStop(2);
}

} // namespace qv
