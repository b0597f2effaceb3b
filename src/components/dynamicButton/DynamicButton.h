#pragma once

#include <memory>
#include <optional>
#include <string>

#include "components/dynamicButton/ButtonPointerHandlers.h"
#include "components/dynamicButton/IDynamicButton.h"
#include "components/dynamicButton/ScaleGrids.h"
#include "constants/ColorData.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "views/QVBaseClass.h"

namespace qv {

// A labelled button over a design clip ("mc_btn" body, "mc_shd" shadow,
// optional "mc_stroke" outline, "tf_label", "invsq" hit area): the parts
// stretch around the label, the body shows frame 1 up, 2 hover, 3 pressed,
// and a release after a press on it, over the clip or outside it, sends
// EVENT_CLICK from this object (not bubbling).
class DynamicButton : public QVBaseClass, public IDynamicButton {
public:
    static constexpr const char* EVENT_CLICK = "EVENT_CLICK";
    using Listener = IDynamicButton::Listener;
    using ListenerId = IDynamicButton::ListenerId;

    explicit DynamicButton(std::shared_ptr<platform::Clip> clip,
                           std::optional<platform::Rect> grid = ScaleGrids::DEFAULT, bool keepHeight = false);
    ~DynamicButton() override;

    void dye(const ColorData& color) override;
    // Both take effect at the next say.
    void setSmallFont();
    void fontSize(double size);
    void say(const std::string& text) override;
    void setButtonWidth(double w);
    double buttonWidth() const;
    void labelOffsetY(double dy);
    void enable(bool on) override;
    // Stops reacting while keeping the look and the enabled flag.
    void exit();
    void removeStroke();
    void restoreStroke();
    void stroke(bool on = true) override {}
    void vivid(bool on = true) override {}
    bool enabled() const { return isEnabled; }

    ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                                int priority = 0, const void* owner = nullptr) override
    {
        return QVBaseClass::addEventListener(type, std::move(listener), useCapture, priority, owner);
    }
    void removeEventListener(ListenerId id) override { QVBaseClass::removeEventListener(id); }

    std::shared_ptr<platform::Clip> assetMC;
    bool keepHeight = false;
    std::shared_ptr<platform::TextBox> txtFld;
    double txtFldX = 0;
    double txtFldY = 0;
    uint32_t labelColour = 0xFFFFFF; // the design's, before any dye
    double txtDY = 0;
    std::shared_ptr<platform::Clip> btnMC;
    std::shared_ptr<platform::Clip> shadowMC;
    std::shared_ptr<platform::DisplayItem> invisiBtn;
    std::shared_ptr<platform::Clip> strokeMC;
    double strokeX = 0;
    double strokeY = 0;

protected:
    struct LabelSize {
        double width = 0;
        double height = 0;
    };
    // The label's text extent; the text engine's measure by default.
    virtual LabelSize measureLabel() const;

    virtual void enableHandlers(bool on);
    virtual void onPress();
    virtual void onRelease();
    virtual void onOver();
    virtual void onOut();

    ColorData colorData;
    bool isEnabled = true;

private:
    void rememberStrokeHome();

    ButtonPointerHandlers _handlers;
};

} // namespace qv
