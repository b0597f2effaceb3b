/*
 * Moves the tiles found in the page design into one container, arranges those that are placed, and
 * sends a tile's event from the body when it is tapped. TILES fixes the order on the page, while
 * _tiles holds each clip and whether it is placed; placeItem changes that state and lays the page
 * out again. _left stops taps and a pending tour once the parent is leaving. The tour starts from
 * the header's button or from a timer, and callbacks that may arrive late are tied to _life.
 */
#include "views/screens/parent/ParentHomeScreen.h"

#include <cmath>

#include "components/PageHeader/ParentPageHeader.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "testing/Debug.h"
#include "model/QVModel.h"
#include "model/submodels/CourseConfigData.h"
#include "platform/core/RunLoop.h"
#include "popups/AlertUtil.h"
#include "popups/PopupManager.h"
#include "views/screens/StudentHomeMainMenu.h"
#include "tutorials/TutorialsManager.h"
#include "views/base/AssetContainer.h"

namespace qv {

namespace {

// Links a tile's public key to the name of its clip in the page design, its title and the event
// its tap sends.
struct TileSpec {
    const char* key;
    const char* child;
    std::string_view title;
    std::string_view event;
};

// The order of these rows is the order on the page: layoutItems and placedKeys walk this table,
// whatever order _tiles has.
const TileSpec TILES[] = {
    {ParentHomeScreen::GRADEBOOK, "gradebook_mc", UIMessages::PARENT_HOME_GRADEBOOK, QVEvents::EVENT_VIEW_PARENT_LINK_GB},
    {ParentHomeScreen::SETTINGS, "settings_mc", UIMessages::PARENT_HOME_SETTINGS, QVEvents::EVENT_VIEW_PARENT_LINK_SETTINGS},
    {ParentHomeScreen::ON_DEVICE, "students_mc", UIMessages::PARENT_HOME_CHANGE_STUDENTS,
     QVEvents::EVENT_VIEW_PARENT_LINK_DEVICE},
    {ParentHomeScreen::ANSWER_KEY, "ebook_mc", UIMessages::PARENT_HOME_EBOOK, QVEvents::EVENT_VIEW_PARENT_ANSWER_KEY},
    {ParentHomeScreen::PASSWORD, "password_mc", UIMessages::PARENT_HOME_CHANGE_PASSWORD,
     QVEvents::EVENT_VIEW_PARENT_LINK_PASSWORD},
};

} // namespace

ParentHomeScreen::ParentHomeScreen(std::shared_ptr<AssetContainer> holder, std::function<void(bool)> enableMethod,
                                   std::shared_ptr<ScreenServices> services)
    : _enableMethod(std::move(enableMethod))
{
    useServices(std::move(services));
    assetForm = std::move(holder);
}

ParentHomeScreen::~ParentHomeScreen()
{
    // The key lookup, the tour timer and the tour's callbacks are wrapped by _life, so it ends
    // before the members they use are torn down.
    _life.end();
    cancelTourStart();
    _listeners.clear();
}

void ParentHomeScreen::layout()
{
    if (bodyMC || !assetForm)
        return;
    auto [body, header] = addPage<ParentPageHeader>(*assetForm, BODY_CLASS, "ParentHomeScreen");
    if (!body)
        return;
    if (TutorialsManager::isAvailable(TOUR)) {
        _query = platform::ClassLibrary::instance().createAs<platform::Clip>("tutorials_query_mark_button");
        if (_query) {
            _query->setScaleX(0.7);
            _query->setScaleY(0.7);
            _listeners.listen(*_query, platform::InputEvents::CLICK, [this](platform::Event&) {
                // The first callback holds the services and not this screen, so it can close the
                // popup even if the screen has gone; the second needs the screen and is therefore
                // guarded.
                AlertUtil(services().popups())
                    .showTutorial([services = sharedServices()] { ScreenServices::orNone(services).removePopup(); },
                                  _life.guard([this] {
                                      services().removePopup();
                                      startTour(TOUR_FADE_DELAY);
                                  }));
            });
        }
    }
    header->show("Parent Home Page", std::string(UIMessages::BUTTON_LOGOUT), "", _query);
    _listeners.listen(*header->getLeftButton(), platform::InputEvents::CLICK, [this](platform::Event&) {
        if (_left)
            return;
        _left = true;
        cancelTourStart();
        // The local reference keeps the header alive while its event is handled, even if a handler
        // drops the page. No member is used after the dispatch.
        auto keep = headerMC;
        platform::Event leave(std::string(QVEvents::EVENT_VIEW_PARENT_LOGIN_BACK), true);
        keep->dispatchEvent(leave);
    });

    _items = std::make_shared<platform::Container>();
    _items->setName("holder");
    body->addChild(_items);
    for (const auto& entry : TILES) {
        auto clip = body->childAs<platform::Clip>(entry.child);
        // A tile whose clip is absent from the design is skipped and gets no entry in _tiles, so
        // placeItem ignores its key.
        if (!clip)
            continue;
        if (auto title = clip->childAs<platform::TextBox>("txt")) {
            title->setText(std::string(entry.title));
            if (std::string_view(entry.key) == PASSWORD)
                fitToLines(*title, PASSWORD_TITLE_LINES);
        }
        const std::string key = entry.key;
        if (auto button = clip->childByName("btn"))
            _listeners.listen(*button, platform::InputEvents::CLICK, [this, key](platform::Event&) { onTile(key); });
        _items->addChild(clip);
        _tiles.push_back({key, clip, true});
    }
    _spinner = body->childByName("loadingEbook");
    if (_spinner)
        _spinner->setMouseEnabled(false);
    // The book may have come in since the last look: ask the downloads again.
    if (auto* model = services().model; model && !model->ebookAvailable) {
        auto config = model->getCourseConfigData();
        model->ebookAvailable = config && !config->isEbookLoadingIncomplete();
    }
    // loadedEbook decides whether the spinner shows; layoutItems then positions it through
    // placeSpinner.
    loadedEbook();
    layoutItems();
    HeaderAndBodyScreen::layout();
    // The tour starts by itself on the first visit of this device.
    if (auto* model = services().model)
        model->getKey(TOUR_VIEWED_KEY, _life.guard([this](const std::string& value) {
            auto* loop = platform::RunLoop::currentOrNull();
            // Only the value "NONE" lets the tour start by itself; startTour stores "YES", which
            // fails this test on later visits. _left is checked too, as the parent may have left
            // before the answer came.
            if (value != "NONE" || _left || !loop)
                return;
            _tourTimer = loop->setTimeout(TOUR_DELAY_MS, _life.guard([this] {
                // The timer has fired, so its id is dropped and cancelTourStart will not try to
                // clear it.
                _tourTimer = 0;
                startTour(TOUR_FADE_DELAY);
            }));
        }));
}

void ParentHomeScreen::fitToLines(platform::TextBox& field, int lines)
{
    const std::string text = field.text();
    while (field.numLines() > lines) {
        platform::TextFormat format = field.defaultTextFormat();
        // Stops before the size would fall below MIN_TITLE_SIZE: a title at 8 stays there, since 7
        // is too small, even if it still has too many lines. A format without a size also ends the
        // loop, as there is nothing to count down from.
        if (!format.size || *format.size - 1 < MIN_TITLE_SIZE)
            return;
        format.size = *format.size - 1;
        field.setDefaultTextFormat(format);
        field.setTextFormat(format);
        field.setText(text);
    }
}

void ParentHomeScreen::startTour(double delay)
{
    if (_left || !assetForm)
        return;
    if (_query)
        _query->setVisible(false);
    if (auto* tours = StudentHomeMainMenu::tours().get())
        tours->showTutorial(TOUR, assetForm, _life.guard([this](int code) { tutorialAction(code); }), delay,
                            _life.guard([this] {
                                if (_query)
                                    _query->setVisible(true);
                            }));
    // Stored as the tour starts and not when it ends, so a tour broken off halfway does not start
    // by itself next time.
    if (auto* model = services().model)
        model->setKey(TOUR_VIEWED_KEY, "YES");
}

void ParentHomeScreen::cancelTourStart()
{
    if (_tourTimer)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(_tourTimer);
    _tourTimer = 0;
}

void ParentHomeScreen::tutorialAction(int code)
{
    switch (code) {
    case 1:
        enable(false);
        break;
    case 2:
        if (bodyMC)
            bodyMC->setVisible(false);
        break;
    case 3:
        if (bodyMC)
            bodyMC->setVisible(true);
        enable(true);
        break;
    default:
        break;
    }
}

void ParentHomeScreen::onTile(const std::string& key)
{
    if (_left || !bodyMC)
        return;
    for (const auto& entry : TILES)
        if (key == entry.key) {
            // The answer-key tile stays until the controller knows the book is there.
            if (key != ANSWER_KEY)
                _left = true;
            // Holds the body through the dispatch, since a handler may replace the page.
            auto keep = bodyMC;
            platform::Event tap(std::string(entry.event), true);
            keep->dispatchEvent(tap);
            // The page leaves: its clips go once the next panel is on the holder.
            if (_left) {
                // _left is read again after the handlers have run, so the screen itself has to
                // outlive the dispatch.
                cancelTourStart();
                afterClick();
            }
            return;
        }
}

void ParentHomeScreen::placeItem(const std::string& key, bool placed)
{
    for (size_t i = 0; i < _tiles.size(); ++i) {
        if (_tiles[i].key != key)
            continue;
        // The copy is taken before the erase, which would invalidate a reference into the vector;
        // it also keeps the clip alive while it is moved.
        Tile tile = _tiles[i];
        tile.placed = placed;
        _tiles.erase(_tiles.begin() + static_cast<long>(i));
        if (placed) {
            // Back at the end of the container, as the design keeps it.
            _tiles.push_back(tile);
            _items->addChild(tile.clip);
        } else {
            _tiles.push_back(tile);
            _items->removeChild(tile.clip.get());
        }
        layoutItems();
        // The vector has been reordered, so the loop must not go on from the old index.
        return;
    }
}

bool ParentHomeScreen::isBlank() const
{
    for (const auto& t : _tiles)
        if (t.placed && t.key != PASSWORD)
            return false;
    return true;
}

std::vector<std::string> ParentHomeScreen::placedKeys() const
{
    std::vector<std::string> keys;
    for (const auto& entry : TILES)
        for (const auto& t : _tiles)
            if (t.key == entry.key && t.placed)
                keys.push_back(t.key);
    return keys;
}

std::shared_ptr<platform::Clip> ParentHomeScreen::tile(const std::string& key) const
{
    for (const auto& t : _tiles)
        if (t.key == key)
            return t.clip;
    return nullptr;
}

void ParentHomeScreen::layoutItems()
{
    if (!_items)
        return;
    std::vector<std::shared_ptr<platform::Clip>> placed;
    for (const auto& entry : TILES)
        for (const auto& t : _tiles)
            if (t.key == entry.key && t.placed)
                placed.push_back(t.clip);
    const size_t n = placed.size();
    if (n == 0)
        return;
    // The last placed tile sets the cell size for all, so the grid relies on tiles of equal size.
    const auto size = placed.back()->bounds(placed.back()->parent());
    const double w = size.width, h = size.height;
    // More than three tiles are split over two rows with the larger half on top: five give 3 and
    // 2, four give 2 and 2.
    const size_t perRow = n > 3 ? static_cast<size_t>(std::ceil(n / 2.0)) : n;
    double width = 0, height = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t row = i / perRow, column = i % perRow;
        // Counts the tiles from this row to the end, so it is below perRow only in a last row that
        // is not full.
        const size_t left = n - row * perRow;
        double x = static_cast<double>(column) * (w + GAP_X);
        if (n > 3 && left < perRow) {
            const double r = static_cast<double>(left);
            // Centres the short row in the border's width. With five tiles 295 wide, the full row
            // takes 3 * 295 + 2 * 16 = 917, and the two below start at (917 - 590 - 16) / 2 =
            // 155.5.
            x += (BORDER_W - r * w - GAP_X * (r - 1)) / 2;
        }
        const double y = static_cast<double>(row) * (h + GAP_Y);
        placed[i]->setX(x);
        placed[i]->setY(y);
        width = std::max(width, x + w);
        height = std::max(height, y + h);
    }
    // Tile positions are relative to the container, so the group is centred by moving the
    // container alone: a single tile 295 wide puts it at 22 + (917 - 295) / 2 = 333.
    _items->setX(BORDER_X + (BORDER_W - width) / 2);
    _items->setY(BORDER_Y + (BORDER_H - height) / 2);
    placeSpinner();
}

void ParentHomeScreen::placeSpinner()
{
    if (!_spinner || !bodyMC)
        return;
    const Tile* answerKey = nullptr;
    for (const auto& t : _tiles)
        if (t.key == ANSWER_KEY)
            answerKey = &t;
    // This only hides the spinner. Showing it is up to loadedEbook, which has to be called after
    // the answer-key tile is put back.
    if (!answerKey || !answerKey->placed) {
        _spinner->setVisible(false);
        return;
    }
    // The spinner is a child of the body and the tile a child of _items, so the container's offset
    // is added to the tile's.
    _spinner->setX(_items->x() + answerKey->clip->x() + SPINNER_OFFSET_X);
    _spinner->setY(_items->y() + answerKey->clip->y() + SPINNER_OFFSET_Y);
    bodyMC->addChild(_spinner); // to the front of the body
}

void ParentHomeScreen::loadedEbook()
{
    if (!_spinner)
        return;
    auto* model = services().model;
    bool placed = false;
    for (const auto& t : _tiles)
        placed = placed || (t.key == ANSWER_KEY && t.placed);
    // Without a model the book counts as not yet there, so the spinner shows as long as the
    // answer-key tile is placed.
    _spinner->setVisible(!(model && model->ebookAvailable) && placed);
}

void ParentHomeScreen::enable(bool flag)
{
    // Calling an empty std::function throws, so the test lets the screen be built without an
    // enable method.
    if (_enableMethod)
        _enableMethod(flag);
}

} // namespace qv
