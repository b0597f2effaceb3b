#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class DisplayItem;
class TextBox;
} // namespace qv::platform

namespace qv {

// One radio option over a clip with a dot "RadioFill" and a label
// "radioLabel". Options form a group through one shared list that every
// option holds, or through the callback, in which the owner clears the
// others. It reports through its callback only.
class RadioButtons {
public:
    using Callback = std::function<void(RadioButtons&)>;
    using Group = std::vector<std::weak_ptr<RadioButtons>>;

    explicit RadioButtons(std::shared_ptr<platform::Clip> clip, Callback callback = nullptr, bool selected = false,
                          bool autoSize = true);
    ~RadioButtons();
    RadioButtons(const RadioButtons&) = delete;
    RadioButtons& operator=(const RadioButtons&) = delete;

    // Clears the group, this option included, then selects this one.
    void OnPress();
    // The same list object for every option of a group, each option included.
    void GetRadioBtns(std::shared_ptr<Group> group);
    // Unselects without a callback.
    void reset();
    void resetRadioBtns();
    // Auto-sized from the left, or cut to the field with "..." without autoSize.
    void setLabel(const std::string& text);
    void hide();
    void reveal();
    bool isVisible() const;
    bool isEnable() const;
    void enable(bool flag);
    // For good: presses no longer select.
    void lock();
    // Shows the dot, clears the rest of the group directly, then the callback.
    void select();
    bool isSelected() const { return _selectedRadio; }
    void dispose();

    const std::shared_ptr<platform::Clip>& clip() const { return _asset; }

private:
    void setDot(bool shown);
    void removePressListener();

    std::shared_ptr<platform::DisplayItem> _radioFill;
    bool _selectedRadio = false;
    bool _autoSize = true;
    std::shared_ptr<Group> _radioOptions = std::make_shared<Group>();
    std::shared_ptr<platform::TextBox> _btnLabel;
    Callback _callback;
    std::shared_ptr<platform::Clip> _asset;
    platform::ListenerScope _pressListener;
};

} // namespace qv
