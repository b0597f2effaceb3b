#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "components/ui/display/StageSpriteComponent.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class PixelBuffer;
}

namespace qv {

class PapersTab;
class PencilOptionsUI;

// The drawer that slides out from the scratchpad's left edge with its
// Pencil and Paper tabs. A choice becomes a bubbling event for the
// controller, which has the layer read the choice back from here.
class ScratchpadDrawer : public StageSpriteComponent {
public:
    static constexpr uint32_t ACTIVE_BUTTON_LABEL_COLOR = 0x000000;
    // The other tab still takes taps: its grey keeps 4.5:1 on the white tab
    // with room for the thin edges of rendered letters.
    static constexpr uint32_t INACTIVE_BUTTON_LABEL_COLOR = 0x636466;
    static constexpr double PAPERS_X = 35;
    static constexpr double PAPERS_Y = 93;
    static constexpr const char* PENCIL_BUTTON_TEXT = "Pencil";
    static constexpr const char* PENCIL_TEXT = "Line Thickness";
    static constexpr const char* PAPER_TEXT = "Choose Paper";
    static constexpr double SLIDE_SECONDS = 0.2;

    explicit ScratchpadDrawer(std::shared_ptr<platform::Container> clip);
    ~ScratchpadDrawer() override;

    // While the drawer is not open the position becomes its closed one.
    void setX(double v);
    void initializePapers(const std::vector<std::shared_ptr<platform::PixelBuffer>>& patterns);
    void initializePencil();
    void open();
    void close();
    bool isOpen() const { return _open; }
    bool pencilTabShown() const { return _pencilShown; }
    int seletedPaperIndex() const { return _paperIndex; }
    void setSeletedPaperIndex(int index);
    uint32_t getSelectedColor() const;
    int getSelectedThickness() const;
    void updateThickness(double thickness);
    int setColorByNumber(uint32_t rgb);
    void setVisible(bool v);
    PapersTab* papers() const { return _papers.get(); }
    PencilOptionsUI* pencil() const { return _pencil.get(); }
    void dispose() override;

private:
    void slideTo(double x, bool opening);
    void drawArrow(bool open);
    void showTab(bool pencil);
    void setLabelColor(const char* button, uint32_t color);

    std::shared_ptr<platform::Container> _clip;
    bool _open = false;
    bool _disposed = false;
    bool _pencilShown = false;
    double _closedX = 0;
    double _openX = 0;
    double _arrowX = 0;
    int _frontSlot = 0;
    int _backSlot = 0;
    int _paperIndex = -1;
    std::shared_ptr<PapersTab> _papers;
    std::unique_ptr<PencilOptionsUI> _pencil;
    platform::ListenerScope _listeners;
};

} // namespace qv
