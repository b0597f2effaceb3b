#pragma once

#include <memory>
#include <string>

#include "components/ui/UIAbstract.h"
#include "ebook/vo/InputConfig.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
class StateButton;
class TextBox;
} // namespace qv::platform

namespace qv::ebook {

// The bottom panel's search field: the last request (or the settings' default
// text), the hit counter and its clearing cross. Events (UIEvent): TAPPED with
// the request to open ("" while the field shows its default text), CANCELLED
// from the cross unless the field clears itself (standalone).
class InputFrame : public UIAbstract {
public:
    explicit InputFrame(InputConfig config = InputConfig()) : _config(std::move(config)) {}
    void setLabel(const std::string& text);
    void setNum(const std::string& text);
    std::string label() const;
    std::string num() const;
    bool crossVisible() const;
    const std::shared_ptr<platform::StateButton>& magnify() const { return _magnify; }
    const std::shared_ptr<platform::StateButton>& cross() const { return _cross; }
    const std::shared_ptr<platform::Container>& back() const { return _back; }
    const InputConfig& config() const { return _config; }

protected:
    void init() override;

private:
    void arrange();
    void tapped();

    InputConfig _config;
    std::string _label, _num;
    std::shared_ptr<platform::Container> _back;
    std::shared_ptr<platform::StateButton> _magnify, _cross;
    std::shared_ptr<platform::Container> _labelClip, _numClip;
    std::shared_ptr<platform::TextBox> _labelText, _numText;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
