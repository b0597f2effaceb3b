/*
 * Runs the sticker book: it puts a scrolling grid in place of the clip's placeholders and tracks
 * which unlocked stickers are switched off. populate() sorts the record ids into lists, sets the
 * toggle and starts the grid's build; gridComplete() then opens the pane and loads the visible
 * pictures. Taps and the all-toggle change the thumbs and _selectedIDs together and then send
 * LIST_CLICK, so listeners read lists that are up to date. Scrolling pauses the animations, and
 * its end resumes them and loads what has come into view. In all of this "selected" means switched
 * off.
 */
#include "views/screens/components/stickerBook/StickersBook.h"

#include <algorithm>

#include "components/OnOffToggle.h"
#include "components/ui/Align.h"
#include "components/ui/Scroller.h"
#include "components/ui/UIEvent.h"
#include "constants/QVEvents.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "utils/JsonNumber.h"
#include "views/screens/components/stickerBook/StickerThumb.h"
#include "views/screens/components/stickerBook/StickersGrid.h"

namespace qv {

namespace {

void send(platform::EventDispatcher& from, const std::string& name)
{
    platform::Event e(name, false, false);
    from.dispatchEvent(e);
}

} // namespace

StickersBook::StickersBook(std::shared_ptr<platform::Clip> book) : _book(std::move(book))
{
    if (!_book)
        return;
    for (const char* placeholder : {"stickerwindowmc", "stickerSlider", "stickersMC"}) {
        auto item = _book->childByName(placeholder);
        if (!item)
            continue;
        // The pane built below takes the place of this placeholder, so its position is kept before
        // it is removed.
        if (std::string(placeholder) == "stickersMC")
            _bookPos = {item->x(), item->y()};
        _book->removeChild(item.get());
    }
    if (auto toggleClip = _book->childAs<platform::Clip>("allToggle")) {
        // The switch flips itself first; the book hears the press after it.
        _toggle = std::make_shared<OnOffToggle>(toggleClip);
        _listeners.listen(*toggleClip, platform::InputEvents::CLICK, [this](platform::Event&) { massToggle(); });
    }
    ThumbsGridConfig config(
        [](const Json& record) -> std::shared_ptr<platform::Container> {
            return std::make_shared<StickerThumb>(
                platform::ClassLibrary::instance().createAs<platform::Clip>("sticker_preview_sprite"), record);
        },
        Json{{"dropShadow", true}}, platform::Rect{0, 0, 1680, 690});
    _grid = std::make_shared<StickersGrid>(std::move(config));
    _listeners.listen(*_grid, UIEvent::CREATION_COMPLETE, [this](platform::Event&) { gridComplete(); });
    // The click carries the sticker name as a std::string; an event of another type or with other
    // data is ignored.
    _listeners.listen(*_grid, UIEvent::LIST_CLICK, [this](platform::Event& e) {
        auto* click = dynamic_cast<UIEvent*>(&e);
        if (const auto* name = click ? click->dataAs<std::string>() : nullptr)
            gridClick(*name);
    });
    Json settings = {{"masked", true},        {"direction", "vertical"}, {"width", 1730},
                     {"height", 690},         {"vScrollOffset", {{"x", 40}, {"y", -60}}},
                     {"zoomable", false},     {"gap", 0},                {"dragFPS", 24},
                     {"autoStart", false},    {"innerVScroll", false},   {"weakHitCheck", true},
                     {"align", Align::TOP_LEFT}};
    _pane = std::make_shared<Scroller>(settings);
    _pane->setName("stickersPane");
    _pane->moveTo(_bookPos.x - 6, _bookPos.y);
    _pane->setShift(180);
    _book->addChild(_pane);
    _pane->enable(false);
    // Animations stop as soon as a scroll begins, whichever way it is made, and run again in
    // scrollEnded().
    for (const char* pause : {UIEvent::WHEEL_SCROLL, UIEvent::KEYBOARD_SCROLL, UIEvent::DRAG, UIEvent::SCROLL_CLICK})
        _listeners.listen(*_pane, pause, [this](platform::Event&) { _grid->pauseAll(); });
    _listeners.listen(*_pane, UIEvent::SCROLLED, [this](platform::Event&) {
        _grid->updateContent();
        // While a drag has really moved the content, the grid takes no pointer input, so letting
        // go over a sticker doesn't count as a tap. RELEASED turns input back on.
        _grid->setEnabled(!(_pane->isDragging() && _pane->isScrolled()));
    });
    _listeners.listen(*_pane, UIEvent::RELEASED, [this](platform::Event&) { _grid->setEnabled(true); });
    for (const char* end : {UIEvent::DRAGGED, UIEvent::DELAYED_SCROLL})
        _listeners.listen(*_pane, end, [this](platform::Event&) { scrollEnded(); });
}

StickersBook::~StickersBook()
{
    // The grid and pane are shared objects, and the pane is also a child of the clip, so they may
    // outlive the book. Their listeners capture this and must go first.
    _life.end();
    _listeners.clear();
}

// Meant for one call: the id lists are appended to, and the grid takes its records only once. A
// locked sticker counts in _allIDs alone, even if its record says selected.
void StickersBook::populate(const std::vector<Json>& records)
{
    _stickerData = records;
    for (const auto& r : records) {
        const int id = JsonNumber::member(r, "id").value_or(0);
        _allIDs.push_back(id);
        if (!r.value("locked", false)) {
            _unlockedIDs.push_back(id);
            if (r.value("selected", false))
                _selectedIDs.push_back(id);
        }
    }
    checkAllToggle(true);
    send(*this, std::string(QVEvents::EVENT_VIEW_STICKER_LOADING));
    // The folder must be set before setData(), because the grid copies it into each record as it
    // makes the items.
    if (!_folder.empty())
        _grid->config().setFolder(_folder);
    _grid->setData(records);
    // The pane places its content by the content's size, known once the records are in.
    if (_pane) {
        _pane->setContent(_grid);
        _pane->updateContent();
        // A small set of records can be finished inside setData(), so gridComplete() may already
        // have run before the pane had its content.
        if (_grid->created())
            _pane->enable(true);
    }
}

void StickersBook::gridComplete()
{
    if (_pane)
        _pane->enable(true);
    // The display has to be brought up to date first, since loadVisibles() goes by the items
    // marked as shown.
    _grid->updateContent();
    _grid->loadVisibles();
    send(*this, std::string(QVEvents::EVENT_VIEW_STICKER_LOADED));
}

void StickersBook::scrollEnded()
{
    _grid->unpauseAll();
    _grid->loadVisibles();
}

// The name is the grid's key. Looking the id up before adding or erasing keeps _selectedIDs free
// of duplicates and in step with the thumb.
void StickersBook::gridClick(const std::string& name)
{
    auto* thumb = dynamic_cast<StickerThumb*>(_grid->getStickerByID(name).get());
    if (!thumb || thumb->isLocked())
        return;
    const bool off = thumb->select();
    auto it = std::find(_selectedIDs.begin(), _selectedIDs.end(), thumb->id());
    if (off && it == _selectedIDs.end())
        _selectedIDs.push_back(thumb->id());
    else if (!off && it != _selectedIDs.end())
        _selectedIDs.erase(it);
    checkAllToggle(false);
    send(*this, UIEvent::LIST_CLICK);
}

void StickersBook::massToggle()
{
    if (!_toggle)
        return;
    // The toggle has already flipped, so isOn() is the new state: on puts the unlocked stickers
    // back in use, off switches them off.
    if (_toggle->isOn()) {
        _grid->unselectAll();
        _selectedIDs.clear();
    } else {
        _grid->selectAll();
        _selectedIDs = _unlockedIDs;
    }
    send(*this, UIEvent::LIST_CLICK);
}

// The toggle is on unless every unlocked sticker is switched off. With 5 unlocked, 2 off gives on
// and 5 off gives off; with none unlocked, 0 equals 0 and it is off.
void StickersBook::checkAllToggle(bool instant)
{
    if (_toggle)
        _toggle->setState(_selectedIDs.size() != _unlockedIDs.size(), instant, true);
}

// Input stops at once, but the pane and grid stay up for EXIT_DISPOSE_MS before they are taken
// down. The callback is guarded by the book's token, as the book may be gone by then.
void StickersBook::exit()
{
    _grid->setEnabled(false);
    if (_pane)
        _pane->enable(false);
    auto* loop = platform::RunLoop::currentOrNull();
    if (!loop)
        return;
    loop->setTimeout(EXIT_DISPOSE_MS, _life.guard([this] {
        if (_pane)
            _pane->dispose();
        _grid->dispose();
    }));
}

} // namespace qv
