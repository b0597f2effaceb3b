#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/ui/UIAbstract.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"

namespace qv::ebook {

class HoledBack;

// What the reader's two tutorials share: the key they are shown by, their
// texts, the dimmed layer over the reader, the placing over the reader home
// and the close. A show or hide bumps the generation, so a step timed by an
// earlier one does nothing.
class TutorialOverlay : public UIAbstract {
public:
    // The alpha and colour of the dimmed layer.
    static constexpr uint32_t DIMMING = 0x7E000000;

    ~TutorialOverlay() override;
    // Sends "closed" with the key at once; hidden after the delay (seconds).
    double hide(double delay = 0) override;
    // Keeps the design's coordinates over the reader home at (x, y) and the
    // scale; the dimmed layer covers the stage.
    void resize(double x, double y, double stageWidth, double stageHeight, double scale);
    void dispose() override;

    const std::string& key() const { return _key; }
    const std::shared_ptr<HoledBack>& back() const { return _back; }

protected:
    TutorialOverlay(std::string key, double width, double height, std::vector<std::string> texts);
    // Shows the tutorial, taking taps, and fades the dimmed layer in over
    // duration after delay (seconds).
    void fadeBackIn(double delay, double duration);
    static int64_t ms(double seconds);

    LifeToken _life;
    std::string _key;
    double _width, _height;
    std::vector<std::string> _texts;
    std::shared_ptr<HoledBack> _back;
    int _generation = 0;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
