/*
 * Shows the book one page at a time, with a wheel zoom, and reports each move to the controller as
 * an action. build() makes an empty page holder on a background; the buttons, label and listeners
 * come later, in ready(), which update() runs once when the app state becomes "initialized".
 * Button taps go through go() and wheel turns through zoomBy(); both redraw with showPage() and
 * then send the new place. The page index and the zoom live here, while the pages themselves come
 * from the reader model on each draw.
 */
#include "ebook/view/PlainReaderViews.h"

#include <algorithm>
#include <cmath>

#include "ebook/main/EBookConfig.h"
#include "ebook/model/EBookModel.h"
#include "ebook/controller/IController.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/model/ReaderModel.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/input/PointerEvent.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"

namespace qv::ebook {

namespace {
constexpr double TOP = 100;            // the bar with Back and the page label
constexpr double PAGE_HEIGHT = 990;    // a page at zoom 0.5
} // namespace

// Adds the finished button to _reader, so build() must have run. It goes in after the page holder
// and so lies over the page. The caller attaches the tap listener.
std::shared_ptr<platform::Container> PlainReaderViews::button(const char* name, double x, double y, double w, double h)
{
    // A container, not a bare shape: only containers take taps.
    auto button = std::make_shared<platform::Container>();
    button->setName(name);
    auto face = std::make_shared<platform::Shape>();
    QVUtils::drawShape(face.get(), w, h, 0x3A6EA5, 0.85);
    button->addChild(face);
    button->moveTo(x, y);
    _reader->addChild(button);
    return button;
}

// Keeps plain pointers to the models and the controller, so both must outlive this view or its
// dispose(). The settings are not used here.
void PlainReaderViews::build(platform::Container& holder, const EBookConfig&, ModelsKeeper& models,
                             IController& controller)
{
    _models = &models;
    _controller = &controller;
    _reader = std::make_shared<platform::Container>();
    _reader->setName("readerHome");
    auto back = std::make_shared<platform::Shape>();
    QVUtils::drawShape(back.get(), EBookConfig::WIDTH, EBookConfig::HEIGHT, 0xF4EFE4, 1);
    _reader->addChild(back);
    _holder = std::make_shared<platform::Container>();
    _holder->setName("pageHolder");
    _reader->addChild(_holder);
    holder.addChild(_reader);
}

platform::DisplayItem* PlainReaderViews::reader() { return _reader.get(); }

double PlainReaderViews::readerHeight() { return _reader ? EBookConfig::HEIGHT * _reader->scaleY() : 0; }

// Gives 0 before build() and after dispose(), when there are no models to ask.
int PlainReaderViews::pageCount() const
{
    auto* reader = _models ? _models->getReaderModel() : nullptr;
    return reader ? static_cast<int>(reader->getPages(false).size()) : 0;
}

void PlainReaderViews::update(std::string_view key)
{
    if (!_models || key != "app-state-changed")
        return;
    auto* app = _models->getAppModel();
    if (app && app->getState() == "initialized" && !_ready)
        ready();
}

void PlainReaderViews::ready()
{
    // Set before anything else, so that another "initialized" notice, even one raised by the
    // action below, can't add a second set of buttons and listeners.
    _ready = true;
    auto backButton = button("backBtn", 20, 10, 200, 80);
    auto prev = button("prevBtn", 20, 500, 160, 160);
    auto next = button("nextBtn", EBookConfig::WIDTH - 180, 500, 160, 160);
    _label = std::make_shared<platform::TextBox>();
    _label->setName("pageLabel");
    _label->moveTo(260, 20);
    _reader->addChild(_label);
    _listeners.listen(*backButton, platform::InputEvents::CLICK,
                      [this](platform::Event&) { _controller->action("nav-tap", Json::array({"back", false})); });
    _listeners.listen(*prev, platform::InputEvents::CLICK, [this](platform::Event&) { go(-1); });
    _listeners.listen(*next, platform::InputEvents::CLICK, [this](platform::Event&) { go(1); });
    _listeners.listen(*_holder, platform::InputEvents::WHEEL, [this](platform::Event& e) {
        if (auto* wheel = dynamic_cast<platform::PointerEvent*>(&e))
            zoomBy(wheel->delta() > 0 ? ZOOM_STEP : -ZOOM_STEP);
    });
    _controller->action("app-ready");
    // The saved place of the book strip.
    auto* app = _models->getAppModel();
    _zoom = app ? app->getZoom(false) : 0.5;
    const int count = pageCount();
    const double scroll = app ? app->getScroll(false) : 0;
    // Turns the saved fraction into a page index, the reverse of what go() reports: 0.5 in a book
    // of 11 pages gives lround(0.5 * 10) = 5, the sixth page. showPage() itself reports nothing,
    // so restoring the place sends no scroll action.
    showPage(count > 1 ? static_cast<int>(std::lround(scroll * (count - 1))) : 0);
}

void PlainReaderViews::showPage(int index)
{
    auto* reader = _models->getReaderModel();
    const auto& pages = reader->getPages(false);
    while (_holder->numChildren() > 0)
        _holder->removeChildAt(0);
    if (pages.empty()) {
        _label->setText("The textbook has no pages on this device yet.");
        // With -1 for "no page", a later showPage(_page) still works once pages exist, because the
        // index is clamped to 0.
        _page = -1;
        return;
    }
    _page = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    auto page = pages[static_cast<size_t>(_page)];
    const auto bounds = page->bounds(page.get());
    const double height = bounds.y + bounds.height;
    // Zoom 0.5 makes the factor 1 and the page PAGE_HEIGHT high; zoom 0 halves that to 495 and
    // zoom 1 gives 1485. A page 1980 high at zoom 0.5 gets the scale 990 / 1980 = 0.5. A page
    // without height keeps scale 1 instead of dividing by zero.
    const double s = height > 0 ? PAGE_HEIGHT / height * (0.5 + _zoom) : 1;
    page->setScaleX(s);
    page->setScaleY(s);
    const double width = (bounds.x + bounds.width) * s;
    page->moveTo((EBookConfig::WIDTH - width) / 2, TOP);
    _holder->addChild(page);
    _label->setText("Page " + std::to_string(_page + 1) + " of " + std::to_string(pages.size()));
}

void PlainReaderViews::go(int delta)
{
    const int count = pageCount();
    // Without pages the upper bound of the clamp below would be -1, under its lower bound, which
    // std::clamp does not allow.
    if (count == 0)
        return;
    const int target = std::clamp(_page + delta, 0, count - 1);
    // At either end of the book the clamp gives the same page back, so nothing is redrawn or
    // reported.
    if (target == _page)
        return;
    showPage(target);
    // First page 0, last page 1: index 2 of 5 pages reports 2 / 4 = 0.5.
    const double fraction = count > 1 ? static_cast<double>(_page) / (count - 1) : 0;
    _controller->action("content-scrolled", Json::array({"scroll", fraction, false}));
}

void PlainReaderViews::zoomBy(double delta)
{
    // Rounding to four decimals stops repeated steps from drifting: 0.7 + 0.1 is
    // 0.7999999999999999 in a double and becomes 0.8 here.
    _zoom = std::clamp(std::round((_zoom + delta) * 10000) / 10000, 0.0, 1.0);
    showPage(_page);
    _controller->action("content-zoomed", Json::array({"zoom", _zoom, false}));
}

void PlainReaderViews::dispose()
{
    // The listeners capture this, so they go first. The page is then taken out of the holder,
    // since it belongs to the reader model and may outlive this view.
    _listeners.clear();
    if (_holder)
        while (_holder->numChildren() > 0)
            _holder->removeChildAt(0);
    if (_reader && _reader->parent())
        _reader->parent()->removeChild(_reader.get());
    _models = nullptr;
    _controller = nullptr;
}

} // namespace qv::ebook
