#pragma once

#include <memory>

#include "platform/display/Container.h"
#include "popups/PopupDrag.h"

namespace qv {

class PopupManager;

// Carries a problem's input panel over the scratchpad so the student can type
// while the scratchpad covers the problem; it can be dragged within a bound
// sized by the panel. It has no close control: the navigator takes it away.
class PopupUserInput : public platform::Container {
public:
    static constexpr double DEFAULT_WIDTH = 520.4;
    static constexpr double DEFAULT_HEIGHT = 149.8;
    static constexpr double REFERENCE_HEIGHT = 108;

    // popups: the manager whose drag bound it takes; without one, the stage's.
    static std::shared_ptr<PopupUserInput> create(std::shared_ptr<platform::Container> panel, PopupManager* popups);
    PopupUserInput(std::shared_ptr<platform::Container> panel, PopupManager* popups);

    const std::shared_ptr<platform::Container>& popup() const { return _popup; }
    const platform::Rect& popupDragBound() const { return _popupDragBound; }
    void unload();

private:
    std::shared_ptr<platform::Container> _popup;
    platform::Rect _popupDragBound;
    PopupDrag _drag;
};

} // namespace qv
