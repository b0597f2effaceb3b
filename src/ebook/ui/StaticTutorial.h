#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/ui/UIAbstract.h"
#include "platform/core/LifeToken.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"

namespace qv {
class DynamicButton2;
}

namespace qv::ebook {

class HoledBack;
class TutorialSticker;

// A one-screen tutorial: the reader dimmed but for holes over the controls
// being explained, sticky notes whose arrows point at them, and GOT IT. The
// design clip gives the holes ("hole0"..), the notes ("sticker0"..) and their
// arrows ("arrow_<note>_<n>"); holes move by the offset, notes and arrows by
// twice the offset. Sends "tapped" on GOT IT and "closed" with its key when
// it hides.
class StaticTutorial : public UIAbstract {
public:
    static constexpr uint32_t DIMMING = 0x7E000000;

    StaticTutorial(std::string key, double width, double height, std::vector<std::string> texts, std::string design,
                   platform::Point offset);
    ~StaticTutorial() override;
    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    // Keeps the design's coordinates over the reader home at (x, y) and the
    // scale; the dimmed layer covers the stage.
    void resize(double x, double y, double stageWidth, double stageHeight, double scale);
    void dispose() override;

    const std::string& key() const { return _key; }
    const std::shared_ptr<HoledBack>& back() const { return _back; }
    // The holes as placed, in this tutorial's space.
    std::vector<platform::Rect> holes() const { return _holeAreas; }
    const std::vector<std::shared_ptr<TutorialSticker>>& stickers() const { return _stickers; }
    const std::shared_ptr<platform::Clip>& button() const { return _button; }

protected:
    void init() override;

private:
    void tapped();

    LifeToken _life;
    std::string _key;
    double _width, _height;
    std::vector<std::string> _texts;
    std::string _design;
    platform::Point _offset;
    std::shared_ptr<HoledBack> _back;
    std::vector<platform::Rect> _holeAreas;
    std::vector<std::shared_ptr<TutorialSticker>> _stickers;
    std::shared_ptr<platform::Clip> _button;
    std::shared_ptr<DynamicButton2> _driver;
    int _generation = 0;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
