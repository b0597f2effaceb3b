#pragma once

#include <memory>
#include <string>

#include "ebook/ui/ZoomPanel.h"

namespace qv::platform {
class StateButton;
}

namespace qv {
class ButtonsFactory;
class DynamicButton2;
} // namespace qv

namespace qv::ebook {

class InputFrame;

// The row under the page strip: the search field with its counter, the
// previous-hit and next-hit buttons, the zoom slider and the full-screen
// button. Events (UIEvent): SEARCH (the field's text), CANCELLED, TAPPED
// ("rewind", "forward", "full-screen"), SLIDER_CLICK, SCROLLED (the position).
class BottomPanel : public ZoomPanel {
public:
    BottomPanel(const BottomPanelConfig& config, ButtonsFactory& buttons);
    ~BottomPanel() override;
    void enablePaging(bool on);
    void updateSearch(const std::string& request, const std::string& counter = "");
    bool pagingEnabled() const { return _paging; }
    const std::shared_ptr<InputFrame>& search() const { return _search; }
    const std::shared_ptr<platform::Clip>& rewind() const { return _rewind; }
    const std::shared_ptr<platform::Clip>& forward() const { return _forward; }
    const std::shared_ptr<platform::StateButton>& fullScreen() const { return _fullScreen; }

protected:
    void init() override;

private:
    void tapped(const std::string& key);

    ButtonsFactory& _buttons;
    std::shared_ptr<InputFrame> _search;
    std::shared_ptr<platform::Clip> _rewind, _forward;
    std::shared_ptr<DynamicButton2> _rewindButton, _forwardButton;
    std::shared_ptr<platform::StateButton> _fullScreen;
    bool _paging = false;
};

} // namespace qv::ebook
