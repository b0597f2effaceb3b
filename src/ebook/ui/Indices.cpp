/*
 * Shows index entries as rows in a waterfall grid and fills the free space of a short page with a
 * decoration. init() builds the grid and a pool of rows; setContent() writes each entry into the
 * row at the same position and gives the filled rows to the grid. The grid's CHANGED event comes
 * back here to refresh the decoration and is then passed on to this object's listeners. A row's
 * key is its position in the pool and so also in the content, which onTap() relies on to get from
 * a key to an entry.
 */
#include "ebook/ui/Indices.h"

#include "components/ui/Directions.h"
#include "components/ui/Grid.h"
#include "components/ui/GridConfig.h"
#include "components/ui/UIEvent.h"
#include "ebook/vo/CourseIndexVO.h"
#include "ebook/utils/EBookUtils.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/IndexItem.h"
#include "ebook/ui/PagesItem.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "utils/JsonNumber.h"
#include "utils/QVUtils.h"

namespace qv::ebook {

namespace {
constexpr platform::Point DECORATION_AT{1172, 310}, DECORATION_ALONE_AT{750, 100};
constexpr int FULL_PAGE = 3;
} // namespace

Indices::Indices(std::vector<CourseVO::Index> entries, uint32_t rows, GridSize, platform::Point position,
                 Handler handler)
    : _entries(std::move(entries)), _poolSize(rows), _position(position), _handler(std::move(handler))
{
}

Indices::~Indices() = default;

void Indices::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    auto& library = platform::ClassLibrary::instance();
    _back = library.create("ebook4_indices_back");
    if (_back) {
        _back->setMouseEnabled(false);
        addChild(_back);
    }
    const Json settings = {{"type", Directions::WATERFALL},
                           {"gapX", COLUMN_GAP},
                           {"gapY", ROW_GAP},
                           {"area", {{"x", 0}, {"y", 0}, {"width", GRID_WIDTH}, {"height", GRID_HEIGHT}}}};
    _grid = UIFactory::getGrid(GridConfig(settings, [this](UIEvent& e) { onTap(e); }));
    _listeners.listen(*_grid, UIEvent::CHANGED, [this](platform::Event&) {
        decorate();
        UIEvent changed(UIEvent::CHANGED);
        dispatchEvent(changed);
    });
    _grid->moveTo(GRID_X, GRID_Y);
    addChild(_grid);
    _grid->validate();
    // The key has to equal the row's position in the pool; setContent() keeps to the same rule
    // when it adds rows.
    for (uint32_t i = 0; i < _poolSize; ++i)
        _rows.push_back(UIFactory::getIndexItem(static_cast<int>(i)));
    _decoration = library.createAs<platform::Clip>("ebook4_indices_empty");
    if (_decoration) {
        _decoration->moveTo(DECORATION_AT.x, DECORATION_AT.y);
        _decoration->gotoAndStop(1);
        _decoration->setMouseEnabled(false);
        _decoration->setMouseChildren(false);
        _decoration->setVisible(false);
        addChild(_decoration);
        // Each frame brings its own art: the smoother follows it.
        _listeners.listen(*_decoration, platform::DisplayEvents::ENTER_FRAME,
                          [this](platform::Event&) { smoothDecoration(); });
        // The first art is smoothed at once rather than at the first frame event.
        smoothDecoration();
    }
    moveTo(_position.x, _position.y);
}

// Runs on every frame, so it returns early while the art is the one already handled. Holding that
// art in a shared pointer also keeps its address from being taken by a new clip, which would make
// the comparison fail to see the change.
void Indices::smoothDecoration()
{
    auto art = _decoration ? _decoration->childAs<platform::Clip>("mc") : nullptr;
    if (!art || art == _smoothed)
        return;
    _smoothed = art;
    _smoother.init(art);
}

void Indices::setContent(std::vector<CourseVO::Index> entries)
{
    _content = std::move(entries);
    if (!_inited || _disposed)
        return;
    // decorate() sets the scale only for one or two columns, so the double size of a single-column
    // page could otherwise outlast its list.
    if (_decoration)
        _decoration->setScale(1);
    // A list longer than the pool (the whole index, with no letter chosen) gets rows of its own.
    while (_rows.size() < _content.size())
        _rows.push_back(UIFactory::getIndexItem(static_cast<int>(_rows.size())));
    std::vector<std::shared_ptr<platform::DisplayItem>> list;
    std::shared_ptr<IndexItem> title;
    for (size_t i = 0; i < _rows.size(); ++i) {
        const auto& row = _rows[i];
        // Rows past the end of the list are emptied and kept for a longer list later. With 40 rows
        // and 12 entries, rows 12 to 39 are reset and stay out of the grid's data.
        if (i >= _content.size()) {
            row->reset();
            continue;
        }
        const auto& entry = _content[i];
        const auto pointer = entry->pagePointer();
        // A pooled row may still carry the mark from its last use.
        row->setExtra(false);
        // A page pointer wins over the page number; an entry with neither a pointer nor a number
        // of 0 or more gets an empty page text.
        row->setPage(pointer ? *pointer : entry->pageNum() >= 0 ? entry->pageString() : std::string());
        row->setSubtitle(entry->isSubItem);
        row->setLabel(entry->title);
        // Relies on setSubtitle() above and on the order of the entries: each sub-entry belongs to
        // the nearest title before it. For A, a1, a2, B the parent of a1 and a2 is A. Sub-entries
        // ahead of the first title get no parent.
        if (row->isTitle()) {
            title = row;
            row->setParent(nullptr);
        } else {
            row->setParent(title);
        }
        row->validate();
        list.push_back(row);
    }
    _grid->setData(list);
    // A list with rows redraws the decoration with its first page; an empty one lays out no page.
    if (list.empty())
        decorate();
}

bool Indices::hasPrevPage() const { return _inited && _grid && _grid->hasPrevPage(); }

bool Indices::hasNextPage() const { return _inited && _grid && _grid->hasNextPage(); }

void Indices::prevPage()
{
    if (_inited && _grid && !_disposed)
        _grid->prevPage();
}

void Indices::nextPage()
{
    if (_inited && _grid && !_disposed)
        _grid->nextPage();
}

// A page of 0 or more goes straight to the handler. Otherwise the key picks the entry and its own
// page number is used: key 4 with page -1 hands over the page of the fifth entry. The key is
// checked against the content, not the pool, since the pool may be longer.
void Indices::onTap(UIEvent& event)
{
    const auto* data = event.dataAs<Json>();
    if (!data || !_handler)
        return;
    const int page = data->is_object() ? JsonNumber::member(*data, "page", 0).value_or(-1) : -1;
    if (page >= 0) {
        _handler(page);
        return;
    }
    const Json key = data->value("key", Json());
    if (key.is_number_integer() && key.get<int64_t>() >= 0 && size_t(key.get<int64_t>()) < _content.size())
        _handler(_content[size_t(key.get<int64_t>())]->pageNum());
}

void Indices::decorate()
{
    if (!_decoration || !_grid)
        return;
    const uint32_t columns = _grid->columns();
    const bool shown = columns < FULL_PAGE;
    _decoration->setVisible(shown);
    if (!shown)
        return;
    const int frames = _decoration->totalFrames();
    const int before = _decoration->currentFrame();
    // Draws until the frame differs from the one showing, so that two pages in a row do not get
    // the same picture. After 100 vain draws it takes the next frame, wrapping at the end: of 5
    // frames, 2 leads to 3 and 5 leads to 1. A clip with a single frame skips both steps.
    int frame = QVUtils::randomInt(1, frames);
    for (int i = 0; frames > 1 && frame == before && i < 100; ++i)
        frame = QVUtils::randomInt(1, frames);
    if (frames > 1 && frame == before)
        frame = before % frames + 1;
    _decoration->gotoAndStop(frame);
    // One column leaves two free, so the decoration moves left and doubles in size; beside two
    // columns it goes back to its normal place and scale.
    if (columns == 1) {
        _decoration->moveTo(DECORATION_ALONE_AT.x, DECORATION_ALONE_AT.y);
        _decoration->setScale(2);
    } else if (columns == 2) {
        _decoration->moveTo(DECORATION_AT.x, DECORATION_AT.y);
        _decoration->setScale(1);
    }
}

std::vector<std::shared_ptr<IndexItem>> Indices::shownRows() const
{
    std::vector<std::shared_ptr<IndexItem>> rows;
    if (!_grid)
        return rows;
    // The grid's items are filtered by parent: only those attached to the grid itself count as
    // shown.
    for (const auto& item : _grid->items())
        if (item->parent() == _grid.get())
            if (auto row = std::dynamic_pointer_cast<IndexItem>(item))
                rows.push_back(row);
    return rows;
}

std::vector<std::pair<int, std::shared_ptr<platform::DisplayItem>>> Indices::links() const
{
    std::vector<std::pair<int, std::shared_ptr<platform::DisplayItem>>> out;
    // A row has no page column until it is initialised, and parts without a link are passed over.
    for (const auto& row : shownRows())
        if (row->pages())
            for (const auto& line : row->pages()->lines())
                if (line.link)
                    if (auto hit = line.clip->childByName("hit"))
                        out.emplace_back(static_cast<int>(EBookUtils::parsePageNumber(Json(line.part))), hit);
    return out;
}

void Indices::dispose()
{
    if (_disposed)
        return;
    // Listeners go first, so that neither the grid's events nor the frame event can call back in
    // while the parts are taken down.
    _listeners.clear();
    _smoother.dispose();
    if (_grid)
        _grid->dispose();
    for (const auto& row : _rows)
        row->dispose();
    _rows.clear();
    _entries.clear();
    _content.clear();
    // With no handler left, onTap() returns without doing anything.
    _handler = nullptr;
    UIAbstract::dispose();
}

} // namespace qv::ebook
