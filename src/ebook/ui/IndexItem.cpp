/*
 * Lays out one row of an index: a label on the left, a column of page links on the right and a
 * continuation mark that can follow a title's text. init() takes its measures from the design
 * clip. After that each setter stores its value and reruns the whole layout(), which before init()
 * returns at once for want of a clip. The layout runs one way: the page column fixes the label's
 * width, the label's lines fix the mark's place, and all three fix the height of the background.
 */
#include "ebook/ui/IndexItem.h"

#include <algorithm>

#include "components/ui/UIEvent.h"
#include "ebook/utils/EBookUtils.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/PagesItem.h"
#include "platform/codec/Json.h"
#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

namespace qv::ebook {

using platform::TextBox;

namespace {

constexpr double TITLE_PAD = 14, SUBTITLE_PAD = 18;

// The design clip, or a plain stand-in with the same parts and places when the package lacks it.
std::shared_ptr<platform::Container> rowClip()
{
    if (auto clip = platform::ClassLibrary::instance().createAs<platform::Container>("ebook4_index_item"))
        return clip;
    auto clip = std::make_shared<platform::Container>();
    auto box = [&](const char* name, double x, double y, double w, double h) {
        auto shape = std::make_shared<platform::Shape>();
        shape->setName(name);
        shape->drawing().beginFill(0xFFFFFF, 0);
        shape->drawing().drawRect(0, 0, w, h);
        shape->drawing().endFill();
        shape->moveTo(x, y);
        clip->addChild(shape);
    };
    auto text = [&](const char* name, double x, double y, double w, double h, double size) {
        auto t = std::make_shared<TextBox>();
        t->setName(name);
        platform::TextFormat format;
        format.size = size;
        t->setDefaultTextFormat(format);
        t->setSize(w, h);
        t->moveTo(x, y);
        clip->addChild(t);
    };
    box("back", 0, 0, 500, 60);
    box("dot", 0, 26, 12, 12);
    text("labelBig", 20, 0, 376, 62, 37);
    text("labelSmall", 44, 4, 352, 48, 28);
    text("page", 400, 8, 100, 48, 28);
    text("pageMulti", 400, 8, 100, 48, 28);
    text("extra", 300, 14, 90, 38, 22);
    box("hit", 0, 0, 500, 60);
    if (auto extra = clip->childAs<TextBox>("extra"))
        extra->setText("(cont.)");
    return clip;
}

// The right end of a line of the text, in the box's own space.
double lineEnd(const TextBox& text, int line)
{
    const auto metrics = text.lineMetrics(line);
    return metrics.x + metrics.width;
}

} // namespace

IndexItem::IndexItem(int key) : _key(key) {}

IndexItem::~IndexItem() = default;

// The piece after the last comma is pushed before the loop ends, so an empty text still gives one
// part and a trailing comma adds one more. For "3, 12 - 15" the comma is at 1, the next search
// starts at 2, and the parts are "3" and "12-15".
std::vector<std::string> IndexItem::pageParts(const std::string& pages)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = pages.find(',', start);
        std::string part = pages.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        parts.push_back(EBookUtils::isNumericPage(Json(part)) ? EBookUtils::clearSpecChars(part, true)
                                                              : EBookUtils::trim(part));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

void IndexItem::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    _clip = rowClip();
    addChild(_clip);
    if (auto page = _clip->childByName("page")) {
        _columnRight = page->x() + page->width();
        _pagesTop = page->y();
        _clip->removeChild(page.get());
    }
    if (auto multi = _clip->childByName("pageMulti"))
        _clip->removeChild(multi.get());
    for (const char* name : {"back", "hit"})
        if (auto part = _clip->childByName(name))
            part->setMouseEnabled(false);
    // The design height has to be read here, before layout() starts to fit the box to its text; it
    // is what the box returns to while hidden.
    if (auto big = _clip->childAs<TextBox>("labelBig")) {
        _bigHeight = big->height();
        auto format = big->defaultTextFormat();
        format.size = TITLE_SIZE;
        format.leading = TITLE_LEADING;
        big->setDefaultTextFormat(format);
    }
    if (auto small = _clip->childAs<TextBox>("labelSmall"))
        _smallHeight = small->height();
    for (const char* name : {"labelBig", "labelSmall"})
        if (auto label = _clip->childAs<TextBox>(name)) {
            label->setMultiline(true);
            label->setWordWrap(true);
            // The boxes must not resize themselves, because layout() sets their width and height
            // from the column and the wrapped text.
            label->setAutoSize(platform::AutoSize::None);
            label->setMouseEnabled(false);
        }
    if (auto extra = _clip->childByName("extra")) {
        // placeExtra() moves the mark about, so its place in the design is kept as the start for
        // each new placement.
        _extraBox = {extra->x(), extra->y(), extra->width(), extra->height()};
        extra->setVisible(false);
        extra->setMouseEnabled(false);
    }
    // The event carries the row's key beside the page, so a listener can still find the entry when
    // the page alone does not say where to go.
    _pages = UIFactory::getPagesItem([this](int page) {
        UIEvent tapped(UIEvent::TAPPED, false, false, Json{{"key", _key}, {"page", page}});
        dispatchEvent(tapped);
    });
    _clip->addChild(_pages);
    // The row is laid out before it announces itself, so a listener of the event finds it already
    // measured.
    layout();
    UIEvent created(UIEvent::CREATION_COMPLETE, false, false, this);
    dispatchEvent(created);
}

void IndexItem::setLabel(std::string label)
{
    _label = std::move(label);
    layout();
}

void IndexItem::setPage(std::string page)
{
    _page = std::move(page);
    layout();
}

void IndexItem::setSubtitle(bool subtitle)
{
    _subtitle = subtitle;
    layout();
}

std::shared_ptr<TextBox> IndexItem::shownLabel() const
{
    return _clip ? _clip->childAs<TextBox>(_subtitle ? "labelSmall" : "labelBig") : nullptr;
}

std::shared_ptr<platform::DisplayItem> IndexItem::extra() const
{
    return _clip ? _clip->childByName("extra") : nullptr;
}

void IndexItem::layout()
{
    if (!_clip || _disposed)
        return;
    auto big = _clip->childAs<TextBox>("labelBig");
    auto small = _clip->childAs<TextBox>("labelSmall");
    if (auto dot = _clip->childByName("dot"))
        dot->setVisible(!_subtitle);
    auto shown = _subtitle ? small : big;
    auto other = _subtitle ? big : small;
    // A row may change between title and sub-entry, so the label not in use gives up its text and
    // its wrapped height and goes back to the size of the design.
    if (other) {
        other->setVisible(false);
        other->setText("");
        other->setHeight(_subtitle ? _bigHeight : _smallHeight);
    }
    // A repeated title marked as relinked does not get its page links a second time. The column is
    // settled first, since its widest line decides how much room the label has.
    if (_extra && _relinked)
        _pages->reset();
    else
        _pages->populate(pageParts(_page), MULTI_LINKS_GAP);
    _pages->move(_columnRight, _pagesTop);
    if (shown) {
        shown->setVisible(true);
        shown->setWidth(std::max(1.0, _columnRight - _pages->widest() - shown->x() - LABELS_GAP));
        shown->setText(_label);
        shown->setHeight(shown->textHeight() + (_subtitle ? SUBTITLE_PAD : TITLE_PAD));
    }
    placeExtra();
    fitBack();
}

void IndexItem::placeExtra()
{
    auto mark = extra();
    if (!mark)
        return;
    // Each pass starts from the design position, so that a place worked out for an earlier text
    // does not carry over.
    mark->setVisible(_extra);
    mark->moveTo(_extraBox.x, _extraBox.y);
    auto label = shownLabel();
    if (!_extra || _subtitle || !label || label->numLines() == 0)
        return;
    // After the first line; a one-line title that would push it past its
    // place in the design is narrowed to end before it instead, and may wrap.
    const double after = label->x() + lineEnd(*label, 0) + EXTRA_GAP;
    if (label->numLines() == 1 && after > _extraBox.x) {
        label->setWidth(std::max(1.0, _extraBox.x - EXTRA_GAP - label->x()));
        label->setHeight(label->textHeight() + TITLE_PAD);
    } else {
        mark->setX(after);
    }
    // The count is read afresh, because the narrowing above may have turned one line into several;
    // the mark then belongs after the last of them.
    if (label->numLines() > 1) {
        const int last = label->numLines() - 1;
        // The mark stays inside the column: a last line that would push it
        // past the column's edge is made shorter first.
        const double over = label->x() + lineEnd(*label, last) + EXTRA_GAP + mark->width() - _columnRight;
        // With a mark 90 wide and a last line ending at 400, 20 + 400 + 8 + 90 passes the edge at
        // 500 by 18, so the title loses 18 of its width. That can wrap it anew, which is why the
        // last line is looked up again below.
        if (over > 0) {
            label->setWidth(std::max(1.0, label->width() - over));
            label->setHeight(label->textHeight() + TITLE_PAD);
        }
        // On the last line's baseline: the title's lines stand closer than
        // their boxes, and a mark raised above it would run into the line before.
        const int end = label->numLines() - 1;
        const auto line = label->lineMetrics(end);
        double markBaseline = 0;
        // A mark that is no text box, or has no lines, keeps a baseline of 0, so its top edge sits
        // on the title's baseline.
        if (auto* text = dynamic_cast<TextBox*>(mark.get()); text && text->numLines() > 0)
            markBaseline = text->lineMetrics(0).y + text->lineMetrics(0).ascent;
        mark->moveTo(label->x() + lineEnd(*label, end) + EXTRA_GAP,
                     label->y() + line.y + line.ascent - markBaseline);
    }
}

// Must run last, since it takes the lowest edge of the label, the links and the mark after they
// are placed. The page column counts only when it holds lines, and the mark only while visible.
void IndexItem::fitBack()
{
    auto label = shownLabel();
    double bottom = label ? label->y() + label->height() : 0;
    if (!_pages->lines().empty())
        bottom = std::max(bottom, _pages->y() + _pages->height());
    if (auto mark = extra(); mark && mark->visible())
        bottom = std::max(bottom, mark->y() + mark->height());
    for (const char* name : {"back", "hit"})
        if (auto part = _clip->childByName(name))
            part->setHeight(std::max(1.0, bottom));
}

void IndexItem::setExtra(bool extra, bool relink)
{
    _extra = extra;
    // Relinking means nothing without the mark, so the flag is dropped when the mark is off.
    _relinked = extra && relink;
    layout();
}

// Empties the row for reuse but keeps its key. It is left as a sub-entry, which also hides the
// bullet.
void IndexItem::reset()
{
    _label.clear();
    _page.clear();
    _subtitle = true;
    _parent.reset();
    _extra = false;
    _relinked = false;
    layout();
}

// The copy has the same key, so its taps report the same entry. It has no clip yet and must be
// initialised before it shows anything; the mark and its relink flag are not carried over.
std::shared_ptr<platform::DisplayItem> IndexItem::clone() const
{
    auto copy = std::make_shared<IndexItem>(_key);
    copy->_label = _label;
    copy->_page = _page;
    copy->_subtitle = _subtitle;
    copy->_parent = _parent;
    return copy;
}

void IndexItem::forceInit(platform::Container* container)
{
    // Taking a shared pointer to itself requires that the row is already owned by one. A row that
    // is already in the container is not added again.
    if (container && parent() != container)
        container->addChild(std::static_pointer_cast<platform::DisplayItem>(shared_from_this()));
    init();
}

void IndexItem::dispose()
{
    if (_disposed)
        return;
    if (_pages)
        _pages->reset();
    _parent.reset();
    UIAbstract::dispose();
}

} // namespace qv::ebook
