#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ebook/ui/TutorialOverlay.h"
#include "platform/display/Geometry.h"

namespace qv {
class ButtonsFactory;
class DynamicButton2;
} // namespace qv

namespace qv::ebook {

class HoledBack;
class TutorialSticker;

// A one-screen tutorial: the reader dimmed but for holes over the controls
// being explained, sticky notes whose arrows point at them, and GOT IT. The
// design clip gives the holes ("hole0"..), the notes ("sticker0"..) and their
// arrows ("arrow_<note>_<n>"); holes move by the offset, notes and arrows by
// twice the offset. Sends "tapped" on GOT IT and "closed" with its key when
// it hides.
class StaticTutorial : public TutorialOverlay {
public:
    StaticTutorial(std::string key, double width, double height, std::vector<std::string> texts, std::string design,
                   platform::Point offset, ButtonsFactory& buttons);
    double show(double delay = 0) override;
    // The holes as placed, in this tutorial's space.
    std::vector<platform::Rect> holes() const { return _holeAreas; }
    const std::vector<std::shared_ptr<TutorialSticker>>& stickers() const { return _stickers; }
    const std::shared_ptr<platform::Clip>& button() const { return _button; }

protected:
    void init() override;

private:
    void tapped();

    std::string _design;
    platform::Point _offset;
    ButtonsFactory& _buttons;
    std::vector<platform::Rect> _holeAreas;
    std::vector<std::shared_ptr<TutorialSticker>> _stickers;
    std::shared_ptr<platform::Clip> _button;
    std::shared_ptr<DynamicButton2> _driver;
};

} // namespace qv::ebook
