/*
 * Shows the answer pages in a ring binder, with a zoomable pane, a bottom panel, a title and a
 * bubble carrying the page label. init builds the parts and wires them: the panel and the Back
 * button report to action, while the pane's own scrolling and zooming lead to updateView, which
 * refreshes the book and copies its label and title out. Pane and panel each hold a zoom, so a
 * change in one is passed on to the other. A completed hide disposes the view, so it serves for
 * one showing.
 */
#include "ebook/ui/AnswersHome.h"

#include <algorithm>

#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/Scroller.h"
#include "components/ui/ScrollBarAbstract.h"
#include "components/ui/UIEvent.h"
#include "constants/QVEvents.h"
#include "ebook/vo/PrintTaskVO.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/BookHeader.h"
#include "ebook/ui/BottomPanelShort.h"
#include "ebook/ui/CustomBook.h"
#include "ebook/ui/InfoBubble.h"
#include "platform/codec/Json.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"

namespace qv::ebook {

using platform::Tweener;

namespace {
// These place and size the message shown when there are no pages.
constexpr double PANE_X = 95, PANE_Y = 125, PANE_W = 1650, PANE_H = 770;
// The screen shows the view 26 design points above its top edge: the binder
// and its rings stand at least this far below that.
constexpr double VIEW_RAISE = 26, TOP_MARGIN = 8;
// The bubble stands clear of the bar's thumb, which it rides beside.
constexpr double BUBBLE_DX = -6;
} // namespace

AnswersHome::AnswersHome(Pages pages, Chapters chapters, ButtonsFactory& buttons, bool printing, double designWidth,
                         double designHeight)
    : _pages(std::move(pages)), _chapters(std::move(chapters)), _buttons(buttons), _printing(printing),
      _design{designWidth, designHeight}
{
}

AnswersHome::~AnswersHome() = default;

void AnswersHome::init()
{
    // A second call would build and add all the parts again, and one after dispose would revive a
    // finished view.
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    auto& classes = platform::ClassLibrary::instance();
    _binder = classes.create("ebook4_ring_binder");
    _rings = classes.create("ebook4_binder_spring");
    // An empty container stands in for a symbol the library cannot supply, so the layout below can
    // read sizes and add children without null checks.
    if (!_binder)
        _binder = std::make_shared<platform::Container>();
    if (!_rings)
        _rings = std::make_shared<platform::Container>();
    _rings->setY(-1);
    // The rings only decorate: taps go through to the buttons under them.
    _rings->setMouseEnabled(false);
    // The switch above covers the object itself; its children need their own, and only a container
    // has them.
    if (auto* rings = dynamic_cast<platform::Container*>(_rings.get()))
        rings->setMouseChildren(false);

    _pane = UIFactory::getBookPane();
    _listeners.listen(*_pane, UIEvent::SCROLLED, [this](platform::Event&) { updateView(); });
    _listeners.listen(*_pane, UIEvent::ZOOM, [this](platform::Event&) {
        // The panel is created further down, so a zoom event from the pane may come before it
        // exists.
        if (_panel)
            _panel->zoom(_pane->getZoom(), true);
        updateView();
    });

    _bubble = UIFactory::getInfoBubble(InfoBubbleConfig(Json{{"dx", BUBBLE_DX}, {"dy", 10}}));
    _bubble->validate();
    _bubble->show();

    _backdrop = std::make_shared<platform::Shape>();
    // With alpha 0 the fill is invisible, but the shape still gives the view the full design area.
    _backdrop->drawing().beginFill(0xFFFFFF, 0);
    _backdrop->drawing().drawRect(0, 0, _design.width, _design.height);
    _backdrop->drawing().endFill();
    addChild(_backdrop);
    _holder = std::make_shared<platform::Container>();
    addChild(_holder);
    // The order of adding sets the depth: the pane lies on the binder and the rings lie over both.
    _holder->addChild(_binder);
    _holder->addChild(_pane);
    _holder->addChild(_rings);
    // A binder as tall as this package's keeps its top edge and rings on the
    // stage: it comes down as far as it must, never off the bottom.
    const double centred = (_design.height - _binder->height()) / 2 - 26;
    // For a design height of 1080, a binder 1000 high gives 40 - 26 = 14, so the minimum of 34 is
    // used; one 900 high gives 64 and stays centred.
    _holder->moveTo((_design.width - _binder->width()) / 2, std::max(centred, VIEW_RAISE + TOP_MARGIN));
    _pane->validate();
    _pane->addMarker(_bubble);

    _panel = UIFactory::getBottomPanelShort(BottomPanelConfig(Json{{"gap", 10}}), _buttons, _printing);
    _listeners.listen(*_panel, UIEvent::SCROLLED, [this](platform::Event& e) {
        const auto* position = static_cast<UIEvent&>(e).dataAs<double>();
        // An event that carries no number falls back to the panel's current zoom.
        action(UIEvent::SCROLLED, "", position ? *position : _panel->getZoom());
    });
    _listeners.listen(*_panel, UIEvent::TAPPED, [this](platform::Event& e) {
        const auto* key = static_cast<UIEvent&>(e).dataAs<std::string>();
        action(UIEvent::TAPPED, key ? *key : "");
    });
    _holder->addChild(_panel);
    _panel->validate();
    _panel->moveTo(_binder->x() + (_binder->width() - _panel->panelWidth()) / 2, _binder->height() + 2);
    // The panel supplies the starting zoom, so the two agree from the beginning.
    _pane->zoom(_panel->getZoom(), true);

    _header = UIFactory::getBookHeader();
    _header->validate();
    _header->moveTo(220, 16);
    _holder->addChild(_header);

    auto back = _buttons.getDynamic(ButtonsKeys::BACK);
    _back = back.asset;
    _backButton = back.button;
    _back->setName(ButtonsKeys::BACK);
    _back->setMouseChildren(false);
    // Half the size is added because the button's origin is taken to be its centre; its top left
    // corner then lands at 55, 17.
    _back->moveTo(55 + _back->width() / 2, 17 + _back->height() / 2);
    _listeners.listen(*_back, platform::InputEvents::CLICK,
                      [this](platform::Event&) { action(UIEvent::TAPPED, ButtonsKeys::BACK); });
    _holder->addChild(_back);

    Json chapters = Json::array();
    for (const auto& chapter : _chapters)
        chapters.push_back({{"page", chapter.page}, {"title", chapter.title}});
    // The area goes to the book as plain numbers read at this moment, so the pane must already be
    // in its final shape.
    const auto area = _pane->getArea();
    _book = UIFactory::getCustomBook(CustomBookConfig(
        Json{{"chapters", chapters},
             {"area", {{"x", area.x}, {"y", area.y}, {"width", area.width}, {"height", area.height}}},
             {"gap", 30},
             {"pageOffset", -1}},
        _pages));
    _pane->setContent(_book);
    _pane->enable(true);

    // An answer key without pages says so in the binder; Back still leaves.
    if (_pages.empty()) {
        _message = std::make_shared<platform::TextBox>();
        platform::TextFormat format;
        format.size = 44;
        format.color = 0x375982;
        format.align = platform::TextAlign::Center;
        _message->setDefaultTextFormat(format);
        _message->setSize(PANE_W, 80);
        _message->setText(NO_PAGES);
        // The box is 80 high, so it starts 40 above the pane's middle: 125 + 385 - 40 = 470.
        _message->moveTo(PANE_X, PANE_Y + PANE_H / 2 - 40);
        _message->setMouseEnabled(false);
        _holder->addChild(_message);
    }
    // Fills the bubble and the title before the reader first scrolls.
    updateView();
}

void AnswersHome::action(const std::string& type, const std::string& data, double position)
{
    // The pane is missing until init has run, so an early call is dropped as well.
    if (_disposed || !_pane)
        return;
    if (type == UIEvent::SCROLLED) {
        _pane->zoom(position, true);
        updateView();
    } else if (type == UIEvent::TAPPED && data == ButtonsKeys::FULL_SCREEN) {
        _pane->zoom(DEFAULT_ZOOM, true);
        // The panel is set too, or it would go on holding the old zoom.
        _panel->zoom(DEFAULT_ZOOM, true);
        updateView();
    } else if (type == UIEvent::TAPPED && data == ButtonsKeys::PRINT) {
        print();
    } else if (type == UIEvent::TAPPED && data == ButtonsKeys::BACK) {
        // Leaving is only announced here; the view stays up until a listener acts on it.
        platform::Event event(BACK);
        dispatchEvent(event);
    }
}

void AnswersHome::print()
{
    if (!_book)
        return;
    auto task = _book->getPrintTask();
    // Returning this early also keeps the PDF event from going out when there is nothing to print.
    if (task.pages().empty())
        return;
    // An unset hasPrintJob counts as having no print job, so the PDF event is sent before the task
    // is handed over.
    const bool hasJob = _printer.hasPrintJob && _printer.hasPrintJob();
    if (!hasJob) {
        platform::Event event(std::string(QVEvents::EVENT_PRINT_CREATING_EBOOK_PDF), true);
        dispatchEvent(event);
    }
    if (_printer.print)
        _printer.print(task);
}

void AnswersHome::updateView()
{
    if (!_book || _disposed)
        return;
    // The book is brought up to date before its page and title are read.
    _book->updateContent();
    const Json label = _book->getPage();
    // A label that is not a string is written as JSON text, so the number 12 shows as "12".
    _bubble->setLabel(label.is_string() ? label.get<std::string>() : label.dump());
    _header->setTitle(_book->getTitle());
}

double AnswersHome::show(double delay)
{
    // Ends a fade already under way, so that two tweens do not pull at the same alpha.
    Tweener::shared().killTweensOf(this, {"alpha"});
    setAlpha(0);
    UIAbstract::show(delay);
    Tweener::shared().to(std::static_pointer_cast<platform::TweenTarget>(sharedSelf()), 0.2, {{"alpha", 1}},
                         {.ease = platform::Ease::linear, .delay = delay});
    // The time at which the fade ends, for chaining: a delay of 0.3 gives 0.5.
    return delay + 0.2;
}

double AnswersHome::hide(double delay)
{
    Tweener::shared().killTweensOf(this, {"alpha"});
    auto self = std::static_pointer_cast<AnswersHome>(sharedSelf());
    // The completion callback holds a weak pointer, so it adds no ownership and does nothing if
    // the view is already gone.
    std::weak_ptr<AnswersHome> weak = self;
    Tweener::shared().to(std::static_pointer_cast<platform::TweenTarget>(self), 0.2, {{"alpha", 0}},
                         {.ease = platform::Ease::linear, .delay = delay, .onComplete = [weak] {
                              if (auto view = weak.lock()) {
                                  view->setVisible(false);
                                  // Disposal waits for the end of the fade, since the contents
                                  // must stay intact while they are still visible.
                                  view->dispose();
                              }
                          }});
    return delay + 0.2;
}

void AnswersHome::dispose()
{
    if (_disposed)
        return;
    // Listeners go first, so disposing the parts cannot call back into action or updateView. The
    // null checks below allow for a view that was never initialised.
    _listeners.clear();
    if (_bubble)
        _bubble->dispose();
    if (_book)
        _book->dispose();
    if (_pane)
        _pane->dispose();
    UIAbstract::dispose();
}

} // namespace qv::ebook
