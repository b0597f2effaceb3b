#pragma once

#include <memory>

#include "components/ui/display/IDisposable.h"
#include "platform/display/Container.h"

namespace qv {

// A wrapper of a display container that forwards its position, size and
// visibility; the base of the scratchpad's drawing controls.
class StageSpriteComponent : public display::IDisposable {
public:
    explicit StageSpriteComponent(std::shared_ptr<platform::Container> graphics);
    ~StageSpriteComponent() override = default;

    double x() const;
    double y() const;
    void setX(double v);
    void setY(double v);
    // Whole points, the fraction dropped.
    int width() const;
    int height() const;
    void setVisible(bool v);

    // Drops the container without removing or releasing it.
    void dispose() override;

protected:
    std::shared_ptr<platform::Container> _graphics;
};

} // namespace qv
