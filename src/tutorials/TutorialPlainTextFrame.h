/*
 * Declares a frame that moves one way: constructed invisible, shown, hidden and then disposed. The
 * flags guard these steps, so a repeated show() or hide() returns its start time unchanged and
 * does not call done.
 */
#pragma once

#include <memory>

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "tutorials/ITutorialFrame.h"
#include "tutorials/TutorialFrameConfig.h"

namespace qv::platform {
class TextBox;
}

namespace qv {

class TutorialHighlights;

// A tour step of text alone, centred on a half-dark screen (by its "border"
// child when it has one).
class TutorialPlainTextFrame : public platform::Container, public ITutorialFrame {
public:
    static constexpr double OVERLAY_SHOW_TIME = 0.08;
    // The times are in the unit of the t passed to show() and hide(), which add them to it.
    static constexpr double SHOW_TIME = 0.15;
    static constexpr double HIDE_TIME = 0.1;

    TutorialPlainTextFrame(std::shared_ptr<platform::Container> clip, platform::Rect layout,
                           std::shared_ptr<TutorialHighlights> highlights, TutorialFrameConfig config);
    ~TutorialPlainTextFrame() override;

    double show(double t, std::function<void()> done = nullptr) override;
    double hide(double t, std::function<void()> done = nullptr) override;
    void dispose() override;
    bool shown() const { return _shown; }
    const std::shared_ptr<platform::TextBox>& textField() const { return _text; }

private:
    void stopAll();

    std::shared_ptr<platform::Container> _clip;
    // Made in the constructor whether or not there is a clip, so the fades use it unchecked.
    std::shared_ptr<platform::DisplayItem> _dark;
    std::shared_ptr<platform::TextBox> _text;
    double overlay_alpha = 0.5;
    bool _shown = false;
    bool _disposed = false;
};

} // namespace qv
