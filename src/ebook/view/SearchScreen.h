#pragma once

#include <functional>
#include <memory>

#include "ebook/view/ViewAbstract.h"
#include "platform/display/Clip.h"
#include "ebook/vo/SearchConfig.h"
#include "platform/events/ListenerScope.h"

namespace qv {
class ButtonsFactory;
class DynamicButton2;
}

namespace qv::ebook {

class HoledBack;
class SearchFrame;

// The search overlay: the reader dimmed, the request frame, GO and Cancel.
// It opens on the overlay state "search" and closes on any other but "search-start".
class SearchScreen : public ViewAbstract {
public:
    // Its fade in and out, after the delay of show and hide.
    static constexpr double FADE_SECONDS = 0.06;

    SearchScreen(const SearchConfig& config, ButtonsFactory& buttons);
    void update(std::string_view key) override;
    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    void resize(double holderX, double holderY, double width, double height, double scale);
    std::string getRequest() const;
    void softKeyInput(const std::string& key);
    void softKeyEnter();
    void dispose() override;
    bool isShowed() const { return _showed; }
    const std::shared_ptr<SearchFrame>& frame() const { return _frame; }
    const std::shared_ptr<platform::Clip>& goButton() const { return _go; }
    const std::shared_ptr<platform::Clip>& cancelButton() const { return _cancel; }
    bool goEnabled() const;

protected:
    void init() override;

private:
    void placeButtons();
    void goState();
    // To the alpha after the delay, then the steps that follow it.
    void fade(double delay, double alpha, std::function<void()> then);

    SearchConfig _config;
    ButtonsFactory& _buttons;
    std::shared_ptr<HoledBack> _back;
    std::shared_ptr<SearchFrame> _frame;
    std::shared_ptr<platform::Clip> _go, _cancel;
    std::shared_ptr<DynamicButton2> _goButton, _cancelButton;
    struct {
        double x = 0, y = 0, width = 960, height = 550, scale = 1;
    } _layout;
    bool _showed = false;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
