#pragma once

#include <memory>
#include <string>

#include "components/ui/UIAbstract.h"
#include "ebook/vo/SearchConfig.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
class TextBox;
class KeyEvent;
} // namespace qv::platform

namespace qv::ebook {

// The search overlay's text frame: the typed request with a blinking cursor,
// and the loading animation while the search runs. Events (UIEvent, no data):
// SEARCH (confirmed), CANCELLED, CHANGED (the request was set again).
class SearchFrame : public UIAbstract {
public:
    explicit SearchFrame(const SearchConfig& config, std::shared_ptr<platform::Container> base = nullptr);
    ~SearchFrame() override;

    void setRequest(const std::string& text);
    const std::string& getRequest() const { return _requested; }
    void appendText(const std::string& text);
    void deleteText(int count = 1);
    void reset();
    void request();
    void cancel();
    bool check() const;
    void confirm();
    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    // A hardware key by its character code (0 none, 8 backspace, 13 Enter, 27 Escape).
    void keyPressed(char32_t code);

    bool isTurnedOn() const { return _turnedOn; }
    bool isLoading() const;
    bool cursorVisible() const;
    const std::shared_ptr<platform::TextBox>& input() const { return _input; }
    const std::shared_ptr<platform::DisplayItem>& carriage() const { return _carriage; }

protected:
    void init() override;
    void onStageChanged(platform::Stage* oldStage, platform::Stage* newStage) override;

private:
    void updateField();
    void placeCursor();
    void listenKeys(bool on);
    void turnOff();
    void send(const char* type);

    SearchConfig _config;
    std::shared_ptr<platform::Container> _base;
    std::shared_ptr<platform::DisplayItem> _carriage;
    std::shared_ptr<platform::DisplayItem> _loading;
    std::shared_ptr<platform::TextBox> _input;
    std::string _requested;
    bool _turnedOn = false;
    bool _loadingOn = false;
    bool _cursorOn = false;
    bool _shownFrame = false;
    platform::ListenerScope _keys;
};

} // namespace qv::ebook
