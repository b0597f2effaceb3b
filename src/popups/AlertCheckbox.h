#pragma once

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class Shape;
class TextBox;
} // namespace qv::platform

namespace qv {

// The tick box of alerts and dialogs over a checkbox clip ("box": frame 1
// ticked, frame 2 not; "label"). By default it adopts the clip; with
// keepAsset the clip stays in its own parent and the checkbox's position and
// visibility act on the clip. Sends CHANGE whenever the state changes.
class AlertCheckbox : public platform::Container {
public:
    static constexpr const char* CHANGE = "change";

    explicit AlertCheckbox(std::shared_ptr<platform::Clip> clip, bool keepAsset = false);
    ~AlertCheckbox() override;

    // Only the first call counts.
    void init(const std::string& label);
    void select();
    void unselect();
    bool isSelected() const { return _selected; }
    void dispose();

    double checkboxX() const;
    double checkboxY() const;
    void moveCheckbox(double x, double y);
    double checkboxWidth() const;
    double checkboxHeight() const;
    bool checkboxVisible() const;
    void setCheckboxVisible(bool visible);

    const std::shared_ptr<platform::Clip>& clip() const { return _clip; }

private:
    void setState(bool selected);

    std::shared_ptr<platform::Clip> _clip;
    std::shared_ptr<platform::Shape> _hit;
    std::shared_ptr<platform::Clip> _box;
    std::shared_ptr<platform::TextBox> _label;
    bool _keepAsset = false;
    bool _inited = false;
    bool _disposed = false;
    bool _selected = false;
    platform::ListenerScope _clickListener; // on the clip
};

} // namespace qv
