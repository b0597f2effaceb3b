/*
 * Passes position, size and visibility through to a shared container. A null container, whether
 * given at construction or left by dispose, is tolerated: the getters then answer 0 and the
 * setters do nothing.
 */
#include "components/ui/display/StageSpriteComponent.h"

namespace qv {

StageSpriteComponent::StageSpriteComponent(std::shared_ptr<platform::Container> graphics)
    : _graphics(std::move(graphics))
{
}

double StageSpriteComponent::x() const
{
    return _graphics ? _graphics->x() : 0;
}

double StageSpriteComponent::y() const
{
    return _graphics ? _graphics->y() : 0;
}

void StageSpriteComponent::setX(double v)
{
    if (_graphics)
        _graphics->setX(v);
}

void StageSpriteComponent::setY(double v)
{
    if (_graphics)
        _graphics->setY(v);
}

int StageSpriteComponent::width() const
{
    return _graphics ? static_cast<int>(_graphics->width()) : 0;
}

int StageSpriteComponent::height() const
{
    return _graphics ? static_cast<int>(_graphics->height()) : 0;
}

void StageSpriteComponent::setVisible(bool v)
{
    if (_graphics)
        _graphics->setVisible(v);
}

void StageSpriteComponent::dispose()
{
    // Only this wrapper's reference goes; the container lives on while others hold it.
    _graphics.reset();
}

} // namespace qv
