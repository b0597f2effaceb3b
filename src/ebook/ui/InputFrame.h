#pragma once

#include <memory>
#include <string>

#include "components/ui/UIAbstract.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
class StateButton;
class TextBox;
} // namespace qv::platform

namespace qv::ebook {

// The bottom panel's search field: the last request (or "Search"), the hit
// counter and its clearing cross. Events (UIEvent): TAPPED with the request to
// open ("" while the field shows its placeholder), CANCELLED from the cross.
class InputFrame : public UIAbstract {
public:
    static constexpr const char* DEFAULT_TEXT = "Search";
    InputFrame() = default;
    void setLabel(const std::string& text);
    void setNum(const std::string& text);
    std::string label() const;
    std::string num() const;
    bool crossVisible() const;
    const std::shared_ptr<platform::StateButton>& magnify() const { return _magnify; }
    const std::shared_ptr<platform::StateButton>& cross() const { return _cross; }
    const std::shared_ptr<platform::Container>& back() const { return _back; }

protected:
    void init() override;

private:
    void arrange();
    void tapped();

    std::string _label, _num;
    std::shared_ptr<platform::Container> _back;
    std::shared_ptr<platform::StateButton> _magnify, _cross;
    std::shared_ptr<platform::Container> _labelClip, _numClip;
    std::shared_ptr<platform::TextBox> _labelText, _numText;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
