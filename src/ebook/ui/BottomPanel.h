#pragma once

#include <memory>
#include <string>

#include "components/ui/UIAbstract.h"
#include "ebook/vo/BottomPanelConfig.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class StateButton;
}

namespace qv {
class ZoomSlider;
class DynamicButton2;
} // namespace qv

namespace qv::ebook {

class InputFrame;

// The row under the page strip: the search field with its counter, the
// previous-hit and next-hit buttons, the zoom slider and the full-screen
// button. Events (UIEvent): SEARCH (the field's text), CANCELLED, TAPPED
// ("rewind", "forward", "full-screen"), SLIDER_CLICK, SCROLLED (the position).
class BottomPanel : public UIAbstract {
public:
    explicit BottomPanel(const BottomPanelConfig& config);
    ~BottomPanel() override;
    void enablePaging(bool on);
    void updateSearch(const std::string& request, const std::string& counter = "");
    void zoom(double value, bool silent = false);
    double getZoom() const;
    void reset() { zoom(_config.sliderPosition()); }
    bool pagingEnabled() const { return _paging; }
    const std::shared_ptr<InputFrame>& search() const { return _search; }
    const std::shared_ptr<ZoomSlider>& slider() const { return _slider; }
    const std::shared_ptr<platform::Clip>& rewind() const { return _rewind; }
    const std::shared_ptr<platform::Clip>& forward() const { return _forward; }
    const std::shared_ptr<platform::StateButton>& fullScreen() const { return _fullScreen; }
    void dispose() override;

protected:
    void init() override;

private:
    void tapped(const std::string& key);
    void send(const char* type, std::any data = {});

    BottomPanelConfig _config;
    std::shared_ptr<InputFrame> _search;
    std::shared_ptr<ZoomSlider> _slider;
    std::shared_ptr<platform::Clip> _rewind, _forward;
    std::shared_ptr<DynamicButton2> _rewindButton, _forwardButton;
    std::shared_ptr<platform::StateButton> _fullScreen;
    double _pending;
    bool _paging = false;
    bool _silent = false;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
