#pragma once

#include <memory>
#include <string>

#include "components/dynamicButton/ButtonPointerHandlers.h"
#include "components/dynamicButton/IDynamicButton.h"
#include "constants/ColorData.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"

namespace qv {

// A labelled button over the same kind of design clip as DynamicButton, with
// a second, vivid set of body frames (4 up, 5 hover, 6 pressed) and arrow
// sizes. It sends nothing itself: listeners are passed to the clip, whose
// own click its users hear. No filter and no 9-slice are set here; the
// factory and the subclasses set them.
class DynamicButton2 : public IDynamicButton {
public:
    explicit DynamicButton2(std::shared_ptr<platform::Clip> clip);
    ~DynamicButton2() override;
    DynamicButton2(const DynamicButton2&) = delete;
    DynamicButton2& operator=(const DynamicButton2&) = delete;

    // The large label (24 points) and the wider body; follows a say.
    void longLayout();
    void dye(const ColorData& color) override;
    void say(const std::string& text) override;
    // On also shows the outline; off only stops it following states and size.
    void stroke(bool on = true) override;
    // Hides the outline; it goes on following states and size while stroked.
    void removeStroke();
    void vivid(bool on = true) override;
    void enable(bool on) override;
    ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                                int priority = 0, const void* owner = nullptr) override;
    void removeEventListener(ListenerId id) override;

    bool stroked() const { return _stroked; }
    void setStroked(bool on) { _stroked = on; }
    bool enabled() const { return isEnabled; }
    const std::shared_ptr<platform::Clip>& clip() const { return B; }

    bool viv = false;
    // 0 a plain body, 1 a right-pointing arrow, -1 a left-pointing one.
    int arrow = 0;

protected:
    struct LabelSize {
        double width = 0;
        double height = 0;
    };
    // The label's text extent; the text engine's measure by default.
    virtual LabelSize measureLabel() const;
    // The outline, which stroke and removeStroke need the design to have.
    platform::Clip& outline() const;

    virtual void enableHandlers(bool on);
    virtual void onhover();
    virtual void onunhover();
    virtual void onpress();
    virtual void onrelease();

    std::shared_ptr<platform::Clip> B;
    int f0 = 0;
    std::shared_ptr<platform::TextBox> tf;
    double tfx = 0;
    double tfy = 0;
    uint32_t labelColour = 0xFFFFFF; // the design's, before any dye
    std::shared_ptr<platform::Clip> sh;
    std::shared_ptr<platform::Clip> sk;
    std::shared_ptr<platform::DisplayItem> inv;
    std::shared_ptr<platform::Clip> mc;
    ColorData colorData;
    bool isEnabled = true;

private:
    void adjustSize();
    void partsToFrame(int bodyFrame, int partFrame);

    bool _stroked = false;
    ButtonPointerHandlers _handlers;
};

} // namespace qv
