#pragma once

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"

namespace qv {
class DynamicButton2;
}

namespace qv::platform {
class Clip;
class TextBox;
}

namespace qv::ebook {

// One page of the highlighting tutorial: a frame with its page number and
// close cross, the text, an optional looping animation and the NEXT or DONE
// button. Sends "tapped" with "next" from the button and "close" from the
// cross; it takes taps only once it has faded in.
class TutorialFrame : public platform::Container {
public:
    static constexpr double BUTTON_PADDING = 32, INFO_PADDING = 20, BUTTON_X = 429, BUTTON_Y = 295;
    enum class Align { Top, Middle, Bottom };

    // The page of that index of the highlighting tutorial; from 4 on, the last design without animation.
    static std::shared_ptr<TutorialFrame> forPage(int index);

    TutorialFrame(const std::string& frameClip, const std::string& contentClip, const std::string& animationClip = "",
                  Align align = Align::Middle, double fontSize = 22, platform::Point textOffset = {});
    ~TutorialFrame() override;
    void setLabel(const std::string& text);
    // Shown in capitals, its right edge BUTTON_PADDING inside the frame's.
    void setButton(const std::string& text);
    void setPage(int number);
    double show(double delay);
    double hide(double delay);

    std::string label() const;
    std::string page() const;
    const std::shared_ptr<platform::Clip>& button() const { return _button; }
    const std::shared_ptr<platform::DisplayItem>& cross() const { return _cross; }
    const std::shared_ptr<platform::Clip>& animation() const { return _animation; }
    const std::shared_ptr<platform::TextBox>& text() const { return _label; }

private:
    void send(const char* key);

    std::shared_ptr<platform::Container> _frame;
    std::shared_ptr<platform::Container> _content;
    std::shared_ptr<platform::Container> _animationHolder;
    std::shared_ptr<platform::Clip> _animation;
    std::shared_ptr<platform::TextBox> _label;
    std::shared_ptr<platform::TextBox> _page;
    std::shared_ptr<platform::Clip> _button;
    std::shared_ptr<DynamicButton2> _driver;
    std::shared_ptr<platform::DisplayItem> _cross;
    Align _align;
    double _fontSize;
    platform::Point _textOffset;
    double _labelCentre = 0;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
