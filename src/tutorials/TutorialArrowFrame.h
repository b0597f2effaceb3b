#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "tutorials/ITutorialFrame.h"
#include "tutorials/TutorialFrameConfig.h"

namespace qv::platform {
class TextBox;
}

namespace qv {

class TutorialHighlights;

// A tour step with a pointer "arrow", a text box "frame" (text "txt") and a
// strip "tape", placed at the frame's info point, over a dark layer that
// fades to half dark. The other arrow frames replace the dark layer.
class TutorialArrowFrame : public platform::Container, public ITutorialFrame {
public:
    static constexpr double SHOW_TIME = 0.15;
    static constexpr double HIDE_TIME = 0.1;

    TutorialArrowFrame(std::shared_ptr<platform::Container> clip, platform::Rect layout,
                       std::shared_ptr<TutorialHighlights> highlights, TutorialFrameConfig config);
    ~TutorialArrowFrame() override;

    double show(double t, std::function<void()> done = nullptr) override;
    double hide(double t, std::function<void()> done = nullptr) override;
    void dispose() override;
    bool shown() const { return _shown; }
    const std::shared_ptr<platform::TextBox>& textField() const { return _text; }
    const std::shared_ptr<platform::DisplayItem>& darkLayer() const { return _dark; }

    // The frame's text with "{PRODUCT}" and "{ARTICLE_PRODUCT}" filled, each once.
    static std::string frameText(const std::string& text);

protected:
    // Called once from build(); the base draws a black sheet.
    virtual std::shared_ptr<platform::DisplayItem> makeDarkLayer();
    // Subclasses call it at the end of their constructor.
    void build();
    // Once the highlights are laid out, before the frame fades in.
    virtual void placeCallout() {}
    // Lays the callout beside target (in this frame's space): the arrow's tip
    // at the middle of its right edge with the note to the right, or, where
    // the note would leave the layout there, at its left edge with the note
    // turned to the left.
    void pointAt(const platform::Rect& target);

    std::shared_ptr<platform::Container> _clip;
    platform::Rect _layout;
    std::shared_ptr<TutorialHighlights> _highlights;
    TutorialFrameConfig _config;
    double overlay_alpha = 0.5;
    double overlay_show_time = 0.08;

private:
    void stopAll();

    std::shared_ptr<platform::DisplayItem> _dark;
    std::shared_ptr<platform::DisplayItem> _arrow;
    std::shared_ptr<platform::DisplayItem> _box;
    std::shared_ptr<platform::DisplayItem> _tape;
    std::shared_ptr<platform::TextBox> _text;
    bool _shown = false;
    bool _disposed = false;
    bool _mirrored = false;
};

} // namespace qv
