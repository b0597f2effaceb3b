/*
 * Shows a list of lessons as a fixed grid of tiles that are filled anew when the page turns.
 * goToPage() hands each tile an entry or null, and the tile writes its own fields. A tap travels
 * from the tile's button as a TAPPED event carrying the entry to the table, which passes it to the
 * handler.
 */
#include "ebook/ui/TableOfContent.h"

#include "components/ui/UIEvent.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/HitButton.h"
#include "ebook/vo/LessonVO.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/text/Utf8.h"

namespace qv::ebook {

std::string ChapterItem::kindLabel(const LessonVO& entry)
{
    // The type is looked at before isQuiz, so an entry of type "test" reads TEST even when it is
    // also a quiz.
    if (entry.type == "test")
        return "TEST";
    if (entry.type == "appendix")
        return "APPX";
    if (entry.type == "definitions")
        return "SECTION";
    return entry.isQuiz ? "QUIZ" : "LESSON";
}

std::string ChapterItem::number(const LessonVO& entry)
{
    // Ids count from 0 and the shown numbers from 1: id 0 gives "1". An appendix shows its own
    // character instead.
    return entry.isAppendix ? entry.getAppendixChar() : std::to_string(entry.id + 1);
}

void ChapterItem::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    _clip = platform::ClassLibrary::instance().createAs<platform::Container>("ebook4_content_item_multi");
    if (!_clip)
        _clip = std::make_shared<platform::Container>();
    _content = _clip->childAs<platform::Container>("content");
    // The clip itself stands in for a missing "content", so write() can use _content without
    // testing it.
    if (!_content)
        _content = _clip;
    _area = _clip->childByName("area");
    _back = _clip->childByName("back");
    _highlight = _clip->childByName("highlight");
    if (_highlight)
        _highlight->setVisible(false);
    if (_area)
        _area->setAlpha(0);
    addChild(_clip);
    // Only the area takes taps, through a button of its size on top.
    _clip->setMouseEnabled(false);
    _clip->setMouseChildren(false);
    if (_area) {
        _button = hitButton(*_area, *_clip);
        addChild(_button);
        _listeners.listen(*_button, platform::InputEvents::POINTER_OVER, [this](platform::Event&) {
            // Lighting up needs an entry, while the pointer-out below doesn't: a tile emptied
            // under the pointer still gets its normal back again.
            if (_highlight && _back && _entry)
                _highlight->setVisible(true), _back->setVisible(false);
        });
        _listeners.listen(*_button, platform::InputEvents::POINTER_OUT, [this](platform::Event&) {
            if (_highlight && _back)
                _highlight->setVisible(false), _back->setVisible(true);
        });
        _listeners.listen(*_button, platform::InputEvents::CLICK, [this](platform::Event&) {
            if (!_entry)
                return;
            // The entry travels as a shared_ptr<LessonVO>, the same type TableOfContent asks for
            // in dataAs(); the two must change together.
            UIEvent event(UIEvent::TAPPED, false, false, _entry);
            dispatchEvent(event);
        });
    }
    write();
}

std::string ChapterItem::text(const char* field) const
{
    auto t = _content ? _content->childAs<platform::TextBox>(field) : nullptr;
    return t ? t->text() : "";
}

void ChapterItem::setLesson(std::shared_ptr<LessonVO> entry)
{
    // Before the tile is built the entry is only stored, and init() writes it. Null empties the
    // tile.
    _entry = std::move(entry);
    write();
}

void ChapterItem::write()
{
    if (!_inited)
        return;
    _content->setVisible(_entry != nullptr);
    if (_button)
        _button->setVisible(_entry != nullptr);
    if (!_entry)
        return;
    // Fields the design lacks are skipped, and a field that already shows the value isn't set
    // again.
    auto set = [&](const char* field, const std::string& value) {
        if (auto t = _content->childAs<platform::TextBox>(field); t && t->text() != value)
            t->setText(value);
    };
    set("sublabel", kindLabel(*_entry));
    set("index", number(*_entry));
    set("page", std::to_string(_entry->pages));
    // One line: cut before the field's end with "...".
    auto label = _content->childAs<platform::TextBox>("label");
    if (!label)
        return;
    label->setText(_entry->title);
    if (label->textWidth() > label->boxWidth()) {
        auto chars = platform::Utf8::decode(_entry->title);
        // The dots are measured with the text: "Motion" is tried as "Motio...", then "Moti...",
        // until it fits. If nothing fits, "..." alone remains. Working on decoded characters keeps
        // a cut from splitting a multi-byte one.
        while (!chars.empty()) {
            chars.pop_back();
            label->setText(platform::Utf8::encode(chars) + "...");
            if (label->textWidth() <= label->boxWidth())
                break;
        }
    }
}

TableOfContent::TableOfContent(std::vector<std::shared_ptr<LessonVO>> entries, double x, double y, Handler handler,
                               bool tests)
    : _entries(std::move(entries)), _x(x), _y(y), _handler(std::move(handler)), _tests(tests)
{
}

void TableOfContent::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    for (int i = 0; i < ROWS * COLUMNS; ++i) {
        auto tile = UIFactory::getContentItem(i);
        // The tile has to be built before its width and height can be used for the layout.
        tile->validate();
        const double w = tile->width(), h = tile->height();
        // Fills column by column: tile 7 is in column 1, row 1, at x = w - 40 and y = h - 10.
        // Neighbours overlap by 40 across and 10 down.
        tile->moveTo((i / ROWS) * (w - 40), (i % ROWS) * (h - 10));
        addChild(tile);
        _listeners.listen(*tile, UIEvent::TAPPED, [this](platform::Event& e) {
            if (const auto* entry = static_cast<UIEvent&>(e).dataAs<std::shared_ptr<LessonVO>>(); entry && _handler)
                _handler(*entry);
        });
        _tiles.push_back(tile);
    }
    moveTo(_x, _y);
    goToPage(0);
}

void TableOfContent::goToPage(int page)
{
    const int total = ROWS * COLUMNS;
    // With 15 entries, page 1 starts at 12: three tiles show entries 12 to 14 and nine are
    // emptied. A page outside the list, negative ones included, empties the whole grid. Before
    // init() there are no tiles and the call has no effect.
    const int first = page * total;
    for (int i = 0; i < static_cast<int>(_tiles.size()); ++i) {
        const int index = first + i;
        _tiles[static_cast<size_t>(i)]->setLesson(
            index >= 0 && index < static_cast<int>(_entries.size()) ? _entries[static_cast<size_t>(index)] : nullptr);
    }
}

void TableOfContent::dispose()
{
    if (_disposed)
        return;
    // The listeners are detached while the tiles they listen to still exist.
    _listeners.clear();
    for (auto& tile : _tiles)
        tile->dispose();
    _tiles.clear();
    _entries.clear();
    // Also releases whatever the handler has captured.
    _handler = nullptr;
    UIAbstract::dispose();
}

} // namespace qv::ebook
