#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/ui/UIAbstract.h"
#include "ebook/vo/CustomBookConfig.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
class Shape;
class TextBox;
} // namespace qv::platform

namespace qv {
class ButtonsFactory;
class DynamicButton2;
class Scroller;
} // namespace qv

namespace qv::ebook {

class BookHeader;
class BottomPanelShort;
class CustomBook;
class InfoBubble;
class PrintTaskVO;

// The answer key's book view: the binder with the answer strip in its scroll
// pane, the page bubble, the chapter title, the zoom panel and Back, laid out
// in the reader's 1920 by 1100 design.
class AnswersHome : public UIAbstract {
public:
    static constexpr double DEFAULT_ZOOM = 0.5;
    static constexpr const char* BACK = "EVENT_VIEW_ANSWER_KEY_BOOK_BACK";
    static constexpr const char* NO_PAGES = "The answer key has no pages on this device.";
    using Chapters = std::vector<CustomBookConfig::Chapter>;
    using Pages = std::vector<CustomBookConfig::Page>;
    // What prints a task: whether the device has a print job, and the printer itself.
    struct Printer {
        std::function<bool()> hasPrintJob;
        std::function<void(const PrintTaskVO&)> print;
    };

    // printing: whether the device prints, so that the panel shows Print.
    AnswersHome(Pages pages, Chapters chapters, ButtonsFactory& buttons, bool printing, double designWidth = 1920,
                double designHeight = 1100);
    ~AnswersHome() override;
    void setPrinter(Printer printer) { _printer = std::move(printer); }

    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    void dispose() override;
    double viewWidth() const { return _design.width * scaleX(); }
    double viewHeight() const { return _design.height * scaleY(); }

    const std::shared_ptr<Scroller>& pane() const { return _pane; }
    const std::shared_ptr<CustomBook>& book() const { return _book; }
    const std::shared_ptr<BottomPanelShort>& panel() const { return _panel; }
    const std::shared_ptr<InfoBubble>& bubble() const { return _bubble; }
    const std::shared_ptr<BookHeader>& header() const { return _header; }
    const std::shared_ptr<platform::Clip>& backButton() const { return _back; }
    const std::shared_ptr<platform::DisplayItem>& binder() const { return _binder; }
    const std::shared_ptr<platform::DisplayItem>& rings() const { return _rings; }
    const std::shared_ptr<platform::TextBox>& message() const { return _message; }
    const std::shared_ptr<platform::Container>& holder() const { return _holder; }

protected:
    void init() override;

private:
    void action(const std::string& type, const std::string& data, double position = 0);
    void updateView();
    void print();

    Pages _pages;
    Chapters _chapters;
    ButtonsFactory& _buttons;
    bool _printing;
    struct {
        double width, height;
    } _design;
    Printer _printer;
    std::shared_ptr<platform::Shape> _backdrop;
    std::shared_ptr<platform::Container> _holder;
    std::shared_ptr<platform::DisplayItem> _binder;
    std::shared_ptr<platform::DisplayItem> _rings;
    std::shared_ptr<Scroller> _pane;
    std::shared_ptr<InfoBubble> _bubble;
    std::shared_ptr<BookHeader> _header;
    std::shared_ptr<BottomPanelShort> _panel;
    std::shared_ptr<CustomBook> _book;
    std::shared_ptr<platform::Clip> _back;
    std::shared_ptr<DynamicButton2> _backButton;
    std::shared_ptr<platform::TextBox> _message;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
