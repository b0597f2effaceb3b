#pragma once

#include <memory>
#include <vector>

#include "components/ui/display/IDisposable.h"
#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class PixelBuffer;
} // namespace qv::platform

namespace qv {

// The grid of paper buttons in the drawer, two columns of "ScratchPadPaperTab":
// each shows its pattern at double size. A tap sends a "data" event (not
// bubbling) whose value is the button's index as text.
class PapersTab : public platform::Container, public display::IDisposable {
public:
    static constexpr const char* DATA = "data";
    static constexpr double STEP_X = 140;
    static constexpr double STEP_Y = 80;

    explicit PapersTab(const std::vector<std::shared_ptr<platform::PixelBuffer>>& patterns);
    ~PapersTab() override;

    // An index outside the grid highlights nothing.
    void setSelectedButton(int index);
    const std::vector<std::shared_ptr<platform::Clip>>& buttons() const { return _buttons; }
    void dispose() override;

private:
    std::vector<std::shared_ptr<platform::Clip>> _buttons;
    bool _disposed = false;
    platform::ListenerScope _listeners;
};

} // namespace qv
