/*
 * Turns pointer events on the stage into marker bars on a strip's pages. A press on text starts a
 * timer; when it runs out TAPPED is sent, a call to highlight() fixes the page and start point in
 * _marker, and later moves redraw the bar until the release. A release with nothing drawn looks
 * for a bar under the finger instead, which the colour picker can then recolour or remove.
 * highlight() and showColorPicker() take no point and work from _pointer, the last one kept by a
 * press or move. _records holds one entity per page index, filled by drawing and restore() and
 * read by toJSON().
 */
#include "ebook/ui/Highlights.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "components/ui/Scroller.h"
#include "components/ui/UIEvent.h"
#include "ebook/utils/AsyncTextSnapshot.h"
#include "ebook/vo/FileLoaderEntity.h"
#include "ebook/factories/DataFactory.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/ColorPicker.h"
#include "ebook/ui/HighlightSign.h"
#include "ebook/ui/PageStrip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/PointerEvent.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/StaticTextSnapshot.h"
#include "platform/tween/Tweener.h"
#include "utils/JsonNumber.h"

namespace qv::ebook {

namespace {

constexpr uint32_t SEARCH_COLOR = 0x45D7FB;
constexpr double PICKER_LEFT = 70, PICKER_TOP = 85, PICKER_WIDTH = 1300;
constexpr double NEAREST = 4;

// The page movie of a holder: the loaded content of a page-file holder, else the holder itself.
std::shared_ptr<platform::DisplayItem> contentOf(const std::shared_ptr<platform::DisplayItem>& holder)
{
    if (auto* file = dynamic_cast<FileLoaderEntity*>(holder.get()))
        if (auto content = file->getContentData())
            return content;
    return holder;
}

// The holder's loaded content, or else its first child.
std::shared_ptr<platform::DisplayItem> movieOf(const std::shared_ptr<platform::DisplayItem>& holder)
{
    // Unlike contentOf(), a plain container gives its first child here, so arrange() can put a
    // restored bar into the container beside that child.
    if (auto* file = dynamic_cast<FileLoaderEntity*>(holder.get()))
        if (auto content = file->getContentData())
            return content;
    if (auto* container = dynamic_cast<platform::Container*>(holder.get()); container && container->numChildren() > 0)
        return container->childAt(0);
    return holder;
}

// An item that is neither a page file nor a container takes nothing, and the call then has no
// effect.
void putOnTop(const std::shared_ptr<platform::DisplayItem>& holder, std::shared_ptr<platform::DisplayItem> item)
{
    if (auto* file = dynamic_cast<FileLoaderEntity*>(holder.get()))
        file->addOver(std::move(item));
    else if (auto* container = dynamic_cast<platform::Container*>(holder.get()))
        container->addChild(std::move(item));
}

// A press counts on the strip itself or on the pane that shows it.
bool onStrip(const platform::DisplayItem* target)
{
    for (const auto* item = target; item; item = item->parent()) {
        if (dynamic_cast<const PageStrip*>(item))
            return true;
        // The nearest pane decides: one that shows something else ends the walk with false, even
        // if a strip lies further up.
        if (auto* pane = dynamic_cast<const Scroller*>(item))
            return dynamic_cast<const PageStrip*>(pane->getContent().get()) != nullptr;
    }
    return false;
}

} // namespace

Highlights::Highlights(HighlightsConfig config) : _config(std::move(config)), _marker(DataFactory::getMarkerEntity())
{
    // This is only the first colour; a colour tapped in the picker replaces it for the bars drawn
    // afterwards.
    _marker.setColor(_config.defaultColor());
}

Highlights::~Highlights()
{
    // The timer's callback captures this, so it must not outlive the object.
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _tapTimer)
        loop->clearTimer(_tapTimer);
}

void Highlights::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    const auto a = _config.area();
    _hit = std::make_shared<platform::Shape>();
    _hit->drawing().beginFill(0xFFFF00, 0.5);
    _hit->drawing().drawRect(a.x, a.y, a.width, a.height);
    _hit->drawing().endFill();
    // The shape is never seen; pressed() only tests points against its geometry.
    _hit->setVisible(false);
    addChild(_hit);

    _sign = UIFactory::getHighlightSign();
    _sign->moveTo(a.x + _config.signOffset().x, a.y + _config.signOffset().y);
    addChild(_sign);

    _picker = UIFactory::getColorPicker(_config.colors());
    _picker->validate();
    _picker->setScale(2);
    // The tap's data is a colour, or nothing for the trash, which pickerTapped() receives as an
    // empty optional.
    _listeners.listen(*_picker, UIEvent::TAPPED, [this](platform::Event& e) {
        auto* event = dynamic_cast<UIEvent*>(&e);
        if (!event)
            return;
        if (const auto* color = event->dataAs<uint32_t>())
            pickerTapped(*color);
        else
            pickerTapped(std::nullopt);
    });
    addChild(_picker);

    _searchBox = std::make_shared<platform::Shape>();
    // Multiply tints a white page while black text under the box stays black.
    _searchBox->setBlendMode(platform::BlendMode::Multiply);
    _searchBox->setVisible(false);
    _searchBox->setMouseEnabled(false);
    // Applies a flag that was set before there was anything to listen with.
    enable(_enabled);
}

void Highlights::onStageChanged(platform::Stage* oldStage, platform::Stage* newStage)
{
    UIAbstract::onStageChanged(oldStage, newStage);
    if (!newStage) {
        // Leaving the stage also forgets the flag, so after a return enable(true) has to be called
        // again.
        _stageListeners.clear();
        _enabled = false;
    }
}

void Highlights::enable(bool flag)
{
    // The flag is kept even when the call stops below, because init() and toStudents() pass it in
    // again later.
    _enabled = flag;
    if (!stage() || _config.parentMode())
        return;
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _tapTimer)
        loop->clearTimer(_tapTimer);
    _tapTimer = 0;
    listenStage(flag);
}

void Highlights::listenStage(bool on)
{
    // Clearing first keeps a repeated enable(true) from registering the handlers twice, which
    // would handle each press two times.
    _stageListeners.clear();
    if (!on || !stage())
        return;
    auto* s = stage();
    _stageListeners.listen(*s, platform::InputEvents::POINTER_DOWN, [this](platform::Event& e) {
        if (auto* p = dynamic_cast<platform::PointerEvent*>(&e)) {
            // With the picker open a press anywhere is let through, though pressed() then only
            // notes the point.
            if (!pickerOpen() && !onStrip(dynamic_cast<platform::DisplayItem*>(e.target())))
                return;
            pressed(p->stagePoint());
        }
    });
    _stageListeners.listen(*s, platform::InputEvents::POINTER_MOVE, [this](platform::Event& e) {
        if (auto* p = dynamic_cast<platform::PointerEvent*>(&e)) {
            moved(p->stagePoint());
            // Asks for a redraw right after the event, so the bar keeps up with the finger; other
            // moves change nothing on screen.
            if (_drawing)
                p->updateAfterEvent();
        }
    });
    _stageListeners.listen(*s, platform::InputEvents::POINTER_UP, [this](platform::Event& e) {
        if (auto* p = dynamic_cast<platform::PointerEvent*>(&e))
            released(p->stagePoint());
    });
}

bool Highlights::pickerOpen() const { return _picker && _picker->isOpen(); }

// Finds the character under a stage point by asking the visible pages in order. The first page
// with a text block there settles the result: if no character is near enough, later pages are not
// tried. A page without a holder ends the search at once.
std::optional<Highlights::Held> Highlights::lookup(platform::Point stagePoint)
{
    for (const auto& vo : _visible) {
        const auto& holder = vo.movie();
        if (!holder)
            return std::nullopt;
        auto movie = contentOf(holder);
        const auto pagePoint = movie->globalToLocal(stagePoint);
        platform::StaticTextSnapshot text(movie);
        if (!text.blockAt(pagePoint))
            continue;
        auto index = text.nearestChar(pagePoint, NEAREST);
        if (!index)
            return std::nullopt;
        auto info = text.charInfo(*index, *index + 1);
        if (info.empty())
            return std::nullopt;
        // The box is taken from the lowest and highest corner values, so it holds the whole
        // character even if its corners are turned.
        double l = info[0].corners[0].x, t = info[0].corners[0].y, r = l, b = t;
        for (const auto& c : info[0].corners) {
            l = std::min(l, c.x), t = std::min(t, c.y);
            r = std::max(r, c.x), b = std::max(b, c.y);
        }
        return Held{vo, movie, platform::Rect{l, t, r - l, b - t}};
    }
    return std::nullopt;
}

void Highlights::pressed(platform::Point stagePoint)
{
    _pointer = stagePoint;
    if (pickerOpen())
        return;
    if (!_hit->hitTestPoint(stagePoint, true))
        return;
    // Set even when no text is under the finger, so that a quick tap on a bar away from text still
    // reaches the search in released().
    _pressed = true;
    if (_visible.empty() || !lookup(stagePoint))
        return;
    auto* loop = platform::RunLoop::currentOrNull();
    if (!loop)
        return;
    if (_tapTimer)
        loop->clearTimer(_tapTimer);
    // The delay is in seconds and the timer takes milliseconds, so 0.3 becomes 300.
    _tapTimer = loop->setTimeout(std::llround(_config.tapDelay() * 1000), [this] {
        _tapTimer = 0;
        // moved() keeps _pointer current during the wait, so the text is looked up again where the
        // finger is now, and a finger that slid off the text sends nothing.
        if (_pressed && lookup(_pointer))
            send(UIEvent::TAPPED);
    });
}

// Begins a drawing at the last pointer position. Without text there it changes nothing, and moves
// go on being ignored.
void Highlights::highlight()
{
    const auto held = lookup(_pointer);
    if (!held)
        return;
    _marker.setPageVO(held->page);
    _marker.setPage(held->movie);
    _marker.setCharArea(held->charBox);
    if (_config.multiline()) {
        _marker.clearAreas();
        // One reading of a page's lines serves every later hold on it.
        if (_snapshot && !_snapshot->checkSource(held->movie.get())) {
            _snapshot->dispose();
            _snapshot.reset();
        }
        if (!_snapshot) {
            _snapshot = std::make_unique<AsyncTextSnapshot>(held->movie);
            // The reading runs on its own and the callback is empty, because draw() asks
            // isCompleted() on each move.
            _snapshot->launch([](AsyncTextSnapshot&) {});
        }
    }
    const auto pagePoint = held->movie->globalToLocal(_pointer);
    // The start takes its x from the finger but its y from the top of the character, so the bar
    // lines up with the text line, and drawLines() can recognise that line by its y.
    _marker.setStartPoint({pagePoint.x, held->charBox.y});
    _drawing = true;
    showSign();
}

void Highlights::showSign(double delay)
{
    if (_sign)
        _sign->show(delay);
}

std::shared_ptr<HighlightEntity> Highlights::record(const PageVO& page)
{
    // Indexing the map adds an empty pointer for a new page, which is filled at once; later calls
    // for the same index share that entity.
    auto& entity = _records[page.index()];
    if (!entity)
        entity = std::make_shared<HighlightEntity>(PageVO(page.index(), page.movie()));
    return entity;
}

void Highlights::moved(platform::Point stagePoint)
{
    _pointer = stagePoint;
    if (!_drawing || !_marker.page())
        return;
    draw(stagePoint);
}

// Redraws the one-line bar from the start point to the finger, creating it on the first move, and
// then lets drawLines() replace it when the finger has left the line. All sizes are in page units.
void Highlights::draw(platform::Point stagePoint)
{
    auto entity = record(*_marker.pageVO());
    const auto& movie = _marker.page();
    const uint32_t color = _marker.color();
    const auto start = _marker.startPoint();
    if (!_marker.shape() && !_marker.multiline()) {
        // The size of 1 by 1 is only a placeholder, since the bar is drawn anew below in the same
        // call.
        _marker.setShape(HighlightEntity::makeBar(1, 1, color, _config.alpha()));
        entity->addShape(_marker.shape(), color, _config.alpha());
        arrange(movie, _marker.shape());
    }
    const auto pagePoint = movie->globalToLocal(stagePoint);
    if (const auto& bar = _marker.shape()) {
        const double x = std::max(pagePoint.x, PADDING);
        const auto box = _marker.charArea();
        double w = x - start.x;
        if (_config.markerLimited()) {
            // Keeps the bar inside the held character's box. With a box from 100 to 140 and a
            // start at 110, w stays between -10 and 30: a finger at 200 gives a bar from 110 to
            // 140, one at 50 a bar from 100 to 110.
            w = std::clamp(w, box.x - start.x, box.x + box.width - start.x);
        } else {
            const auto bounds = movie->bounds(movie.get());
            // On a page from 0 to 1000 with the start at 900, a finger at 990 gives min(90, 70),
            // so the bar ends at 970, PADDING short of the edge.
            w = std::min(w, bounds.x + bounds.width - start.x - PADDING);
        }
        const double h = std::max(box.height, _config.markerHeight());
        bar->drawing().clear();
        bar->drawing().beginFill(color, _config.alpha());
        // w is negative when the finger is left of the start; the width drops the sign and the
        // moves below shift the bar's left edge instead.
        bar->drawing().drawRect(0, 0, std::abs(w), h);
        bar->drawing().endFill();
        if (x >= start.x)
            bar->moveTo(start.x, start.y);
        else if (_config.markerLimited())
            bar->moveTo(std::max(x, box.x), start.y);
        else
            bar->moveTo(x, start.y);
    }
    // Until the page's lines are read the bar stays on its line.
    if (_config.multiline() && _snapshot && _snapshot->isCompleted())
        drawLines(*entity, pagePoint);
}

// Rebuilds the bars of a drag over several lines. Bars from the previous move are taken out of the
// entity first, otherwise each move would leave another set behind on the page and in the record.
void Highlights::drawLines(HighlightEntity& entity, platform::Point pagePoint)
{
    for (const auto& [y, bar] : _marker.areas())
        entity.removeShape(bar);
    _marker.clearAreas();
    const auto start = _marker.startPoint();
    const bool upward = pagePoint.y <= start.y;
    const double threshold = upward ? MULTILINE_OFFSET_TOP : MULTILINE_OFFSET_BOTTOM;
    // The reach differs by direction because start.y is the top of the line. With it at 200, a
    // finger at 212 is still on the line (12 is under 15), while one at 195 has already left it
    // upward.
    if (std::abs(start.y - pagePoint.y) < threshold) {
        if (_marker.multiline()) {
            // Back within reach of the start line: a one-line bar again.
            _marker.setSingleline();
            draw(_pointer);
        }
        return;
    }
    const auto lines = _snapshot->findByY(start.y, pagePoint.y);
    if (_marker.shape()) {
        // The one-line bar must go before the line bars come, or the start line would be painted
        // twice.
        entity.removeShape(_marker.shape());
        _marker.setShape(nullptr);
    }
    _marker.setMultiline();
    const size_t n = lines.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& line = lines[i];
        if (!_marker.addArea(line.y))
            continue;
        platform::Rect r{line.minX, line.y, line.maxX - line.minX, std::max(_config.markerHeight(), line.height)};
        // The start line stands first in the list on a drag down and last on a drag up, so its
        // index tells the direction. A single line has no such hint and goes by upward. Other
        // lines keep their full width.
        const bool startLine = n > 1 && r.y == start.y;
        if ((startLine && i == 0) || (n == 1 && !upward)) {
            // From the start to the line's end.
            r.width -= start.x - line.minX;
            r.x = start.x;
        } else if ((startLine && i > 0) || (n == 1 && upward)) {
            // From the line's start to the start point.
            r.width = start.x - line.minX;
        }
        _marker.setArea(line.y, addBar(entity, _marker.page(), r, _marker.color()));
    }
}

void Highlights::released(platform::Point stagePoint)
{
    if (pickerOpen()) {
        // A release on the picker is left to its own tap event; one outside closes it without
        // touching the found bar.
        if (!_picker->hitTestPoint(stagePoint, true)) {
            _picker->hide();
            send(UIEvent::CANCELLED);
        }
        return;
    }
    if (!_pressed)
        return;
    _pressed = false;
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _tapTimer)
        loop->clearTimer(_tapTimer);
    _tapTimer = 0;
    _sign->hide();
    // Drops the bar found by an earlier tap, so that foundShape() below can only speak of this
    // one.
    _marker.resetSearch();
    if (!_marker.shape() && !_marker.multiline()) {
        // Pages are tried in index order and the first bar hit wins.
        for (const auto& [index, entity] : _records)
            if (auto bar = entity->hitTest(stagePoint.x, stagePoint.y)) {
                _marker.setSearched(bar, entity);
                break;
            }
        _drawing = false;
        // The search result is read after this call, so reset() has to leave the found shape in
        // place.
        _marker.reset();
        send(_marker.foundShape() ? UIEvent::FOUND : UIEvent::CANCELLED);
        return;
    }
    _drawing = false;
    _marker.reset();
    send(UIEvent::CANCELLED);
    send(UIEvent::UPDATED);
}

void Highlights::showColorPicker()
{
    if (pickerOpen())
        return;
    const auto local = globalToLocal(_pointer);
    const auto offset = _config.pickerOffset();
    // The left edge stays between 70 and 1370.
    double x = std::clamp(local.x + offset.x, PICKER_LEFT, PICKER_LEFT + PICKER_WIDTH);
    double y = local.y - _picker->height() + offset.y;
    // Too little room above the finger puts the picker below it. With a height of 200 and an
    // offset y of -20, a finger at 250 gives 30, which is under 85, so y becomes 270.
    if (y < PICKER_TOP)
        y = local.y - offset.y;
    _picker->moveTo(x, y);
    _picker->show();
}

void Highlights::pickerTapped(std::optional<uint32_t> color)
{
    const auto found = _marker.foundShape();
    // Without a found bar a tap changes no record, but still closes the picker and sends both
    // events.
    if (const auto& record = _marker.foundEntity(); record && found) {
        if (color) {
            record->colorShape(found, *color, _config.alpha());
            _marker.setColor(*color);
        } else {
            record->removeShape(found);
            _marker.removeAreaByVal(found);
        }
    }
    _marker.resetSearch();
    _picker->hide();
    send(UIEvent::CANCELLED);
    send(UIEvent::UPDATED);
}

HighlightEntity::Bar Highlights::addBar(HighlightEntity& entity, const std::shared_ptr<platform::DisplayItem>& movie,
                                        platform::Rect area, uint32_t color)
{
    auto bar = HighlightEntity::makeBar(area.width, std::max(area.height, _config.markerHeight()), color,
                                        _config.alpha());
    bar->moveTo(area.x, area.y);
    entity.addShape(bar, color, _config.alpha());
    arrange(movie, bar);
    return bar;
}

void Highlights::arrange(const std::shared_ptr<platform::DisplayItem>& movie, const HighlightEntity::Bar& bar)
{
    // The page's holder sits two levels above its movie (holder, loader, movie).
    platform::DisplayItem* holder = movie.get();
    // The walk stops early at an item without a parent, so a movie outside a page file falls
    // through to the plain case below.
    for (int i = 0; i < 2 && holder && holder->parent(); ++i)
        holder = holder->parent();
    if (auto* file = dynamic_cast<FileLoaderEntity*>(holder)) {
        if (!_config.underlayer()) {
            file->addOver(bar);
            return;
        }
        file->addUnder(bar);
        // The page's own backs would cover the bar.
        if (auto* page = dynamic_cast<platform::Container*>(movie.get()))
            for (int i = std::min(_config.underlayers(), page->numChildren()) - 1; i >= 0; --i)
                page->childAt(i)->setVisible(false);
        return;
    }
    if (auto* parent = movie->parent())
        parent->addChild(bar);
    else if (auto* container = dynamic_cast<platform::Container*>(movie.get()))
        container->addChild(bar);
}

// Rebuilds saved bars on their pages. Records without a valid whole page number within the strip
// are skipped, and bars are added to an entity that already exists for the page, not put in its
// place.
void Highlights::restore(const Json& records, const std::vector<std::shared_ptr<platform::DisplayItem>>& pages)
{
    if (!records.is_array())
        return;
    for (const auto& r : records) {
        // An empty page list must be ruled out here, since size() - 1 below would wrap around.
        if (!r.is_object() || !r.contains("page") || !r["page"].is_number_integer() || pages.empty())
            continue;
        const auto last = static_cast<int>(std::min<size_t>(pages.size() - 1, std::numeric_limits<int>::max()));
        const auto page = JsonNumber::member(r, "page", 0, last);
        if (!page)
            continue;
        const int index = *page;
        auto entity = record(PageVO(index, pages[static_cast<size_t>(index)]));
        const auto movie = movieOf(pages[static_cast<size_t>(index)]);
        if (!r.contains("shapes") || !r["shapes"].is_array())
            continue;
        for (const auto& s : r["shapes"]) {
            auto num = [&](const char* key) { return s.contains(key) && s[key].is_number() ? s[key].get<double>() : 0.0; };
            // A colour that is no 24-bit RGB number keeps its mark, in the first colour.
            const auto color = JsonNumber::member(s, "c", 0, 0xFFFFFF);
            // A missing or non-numeric measure counts as 0, and addBar() raises the height to the
            // marker's.
            addBar(*entity, movie, {num("x"), num("y"), num("w"), num("h")},
                   color ? static_cast<uint32_t>(*color) : _config.defaultColor());
        }
    }
    // Runs over all records, so bars restored in parent mode start out hidden.
    for (auto& [index, entity] : _records)
        entity->showShapes(!_config.parentMode());
}

std::string Highlights::toJSON() const
{
    Json list = Json::array();
    for (const auto& [index, entity] : _records)
        if (auto json = entity->toJSON())
            list.push_back(*json);
    return list.dump();
}

void Highlights::found(const std::shared_ptr<platform::DisplayItem>& container, std::optional<platform::Rect> area)
{
    if (!_searchBox)
        return;
    if (!container || !area) {
        // Held weakly so that the callback does not itself keep the box alive.
        std::weak_ptr<platform::Shape> box = _searchBox;
        platform::Tweener::shared().to(std::static_pointer_cast<platform::TweenTarget>(_searchBox), 0.5, {{"alpha", 0}},
                                       {.ease = platform::Ease::linear, .onComplete = [box] {
                                            if (auto b = box.lock())
                                                b->setVisible(false);
                                        }});
        return;
    }
    // A fade still running from the last search would otherwise dim the new box and hide it at its
    // end.
    platform::Tweener::shared().killTweensOf(_searchBox.get());
    _searchBox->drawing().clear();
    _searchBox->drawing().beginFill(SEARCH_COLOR, 1);
    _searchBox->drawing().drawRect(0, 0, area->width, area->height);
    _searchBox->drawing().endFill();
    _searchBox->moveTo(area->x, area->y);
    putOnTop(container, _searchBox);
    _searchBox->setAlpha(1);
    _searchBox->setVisible(true);
}

void Highlights::toParents()
{
    _config.toParents();
    // Only the listeners go; _enabled keeps its value for toStudents().
    listenStage(false);
    for (auto& [index, entity] : _records)
        entity->showShapes(false);
}

void Highlights::toStudents()
{
    // The mode must change first, because enable() returns early while parentMode() holds.
    _config.toStudents();
    enable(_enabled);
    for (auto& [index, entity] : _records)
        entity->showShapes(true);
}

void Highlights::send(const char* type)
{
    if (_disposed)
        return;
    UIEvent event(type);
    dispatchEvent(event);
}

void Highlights::dispose()
{
    if (_disposed)
        return;
    // Handlers go first, so nothing reaches the parts being taken down below.
    _stageListeners.clear();
    _listeners.clear();
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _tapTimer)
        loop->clearTimer(_tapTimer);
    _tapTimer = 0;
    for (auto& [index, entity] : _records)
        entity->dispose();
    _records.clear();
    _marker.dispose();
    if (_snapshot)
        _snapshot->dispose();
    _snapshot.reset();
    if (_picker)
        _picker->dispose();
    if (_sign)
        _sign->dispose();
    // The search box was added to a page's container and not to this object, so it has to be
    // removed from there.
    if (_searchBox && _searchBox->parent())
        _searchBox->parent()->removeChild(_searchBox.get());
    UIAbstract::dispose();
}

} // namespace qv::ebook
