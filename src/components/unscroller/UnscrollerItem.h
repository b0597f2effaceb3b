#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "components/unscroller/IUnscrollerItem.h"
#include "constants/ColorData.h"
#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class Clip;
class DisplayItem;
class TextBox;
} // namespace qv::platform

namespace qv {

// A name tag over a design clip of three frames (1 up, 2 hover, 3 pressed)
// with a body "frame" and a label "tf_name". The whole clip takes the
// pointer; a release after a press on it, over it or elsewhere, sends
// EVENT_CLICK. Every tag lays its label out in the label box of the first
// tag ever built, shrinking the text a point at a time to fit.
class UnscrollerItem : public QVBaseClass, public IUnscrollerItem {
public:
    static constexpr const char* EVENT_CLICK = "EVENT_CLICK";
    using Listener = IUnscrollerItem::Listener;
    using ListenerId = IUnscrollerItem::ListenerId;
    static constexpr int MAX_REDUCTIONS = 49;
    // Room kept free beside a fitted label.
    static constexpr double LABEL_MARGIN = 24;

    // The label geometry all tags share: taken once, from the first tag built.
    struct LabelBox {
        double x = 0, y = 0, width = 0, height = 0, size = 12;
    };
    static const std::optional<LabelBox>& txtFldConf() { return sharedLabelBox(); }

    explicit UnscrollerItem(std::shared_ptr<platform::Clip> tag);
    ~UnscrollerItem() override;

    void enable(bool on) override;
    // The body takes the tint's colour filter (and loses a solid paint).
    void dye(const ColorData& tint) override;
    // The body is mirrored top to bottom.
    void flip(bool on) override;
    // The body in one solid colour, keeping its transparency (and losing a tint).
    void paintFrame(uint32_t rgb) override;
    // An empty text shows "student".
    void say(const std::string& text) override;
    void exit() override;
    int id() const override { return _id; }
    void setId(int id) override { _id = id; }

    ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                                int priority = 0, const void* owner = nullptr) override
    {
        return QVBaseClass::addEventListener(type, std::move(listener), useCapture, priority, owner);
    }
    void removeEventListener(ListenerId id) override { QVBaseClass::removeEventListener(id); }
    platform::EventDispatcher& events() override { return *this; }

    std::shared_ptr<platform::Clip> asset;
    std::shared_ptr<platform::TextBox> txtFld;
    std::shared_ptr<platform::DisplayItem> frameMC;
    std::optional<ColorData> colorData;

protected:
    void resetLabel();

private:
    static std::optional<LabelBox>& sharedLabelBox();
    void installHandlers();

    int _id = -1;
    platform::ListenerScope _listeners; // on the asset
};

} // namespace qv
