#include "views/screens/StickerMainMenu.h"

#include <algorithm>
#include <cmath>

#include "components/dynamicButton/UIbutton.h"
#include "components/ui/UIEvent.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "downloading/ContentPaths.h"
#include "model/data/StickerConfig.h"
#include "model/data/Subscription.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"
#include "views/base/AssetContainer.h"
#include "views/base/ScreenUtils.h"
#include "views/screens/components/stickerBook/RewardBookPage.h"
#include "views/screens/components/stickerBook/StickersBook.h"

namespace qv {

namespace {

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Halves go up: 7 stickers at one half unlock 4.
int places(int size, double fraction) { return static_cast<int>(std::floor(size * fraction + 0.5)); }

void byTitle(std::vector<Json>& records)
{
    std::stable_sort(records.begin(), records.end(), [](const Json& a, const Json& b) {
        return a.value("title", std::string()) < b.value("title", std::string());
    });
}

} // namespace

std::vector<Json> StickerMainMenu::STCategories::result() const
{
    std::vector<Json> out = news;
    out.insert(out.end(), unlocked.begin(), unlocked.end());
    out.insert(out.end(), locked.begin(), locked.end());
    return out;
}

StickerMainMenu::Sorted StickerMainMenu::sortStickers(const std::vector<StickerPtr>& stickers,
                                                      const UserPreference& prefs, double unlockFraction,
                                                      bool unlockedOnly, bool skipSwitchedOff, bool splitMissing)
{
    int girls = 0, boys = 0, neutral = 0;
    for (const auto& s : stickers) {
        if (!s || s->sad)
            continue;
        if (s->girl)
            ++girls;
        else if (s->boy)
            ++boys;
        else
            ++neutral;
    }
    const int boyPlaces = places(boys, unlockFraction), girlPlaces = places(girls, unlockFraction),
              neutralPlaces = places(neutral, unlockFraction);
    int boyCount = 0, girlCount = 0, neutralCount = 0;
    const std::string gender = prefs.gender();
    const std::vector<int> fresh = prefs.stickersNew();
    const std::vector<int> off = prefs.stickersOff();
    Sorted out;
    for (const auto& s : stickers) {
        if (!s)
            continue;
        s->New = contains(fresh, s->id);
        if ((gender == "B" && s->girl) || (gender == "G" && s->boy) || (gender == "N" && (s->boy || s->girl)))
            continue;
        if (!s->sad) {
            bool locked = s->locked;
            if (s->boy)
                locked = ++boyCount > boyPlaces;
            if (s->girl)
                locked = ++girlCount > girlPlaces;
            if (s->neutral)
                locked = ++neutralCount > neutralPlaces;
            // A newly earned sticker is never locked, though it uses its place.
            s->locked = locked && !s->New;
            s->selected = !s->locked && contains(off, s->id);
        }
        Json record{{"id", s->id},
                    {"sid", s->name.value_or("")},
                    {"title", s->title.value_or("")},
                    {"isNew", s->New},
                    {"locked", s->locked},
                    {"selected", s->selected},
                    {"sad", s->sad},
                    {"boy", s->boy},
                    {"girl", s->girl},
                    {"neutral", s->neutral},
                    {"downloaded", s->downloaded}};
        if (splitMissing && s->downloaded != 1) {
            out.categories.missed.push_back(std::move(record));
        } else if (!s->sad) {
            if (s->New)
                out.categories.news.push_back(std::move(record));
            else if (!s->locked)
                out.categories.unlocked.push_back(std::move(record));
            else
                out.categories.locked.push_back(std::move(record));
            if (!(unlockedOnly && s->locked) && !(skipSwitchedOff && s->selected))
                out.gender.push_back(s);
        } else {
            out.categories.sad.push_back(std::move(record));
            out.sad.push_back(s);
        }
    }
    byTitle(out.categories.news);
    byTitle(out.categories.unlocked);
    out.grouped = out.categories.result();
    return out;
}

StickerMainMenu::StickerMainMenu(std::shared_ptr<AssetContainer> holder, const UserPreference& prefs,
                                 std::shared_ptr<Subscription> subscription)
    : _holder(std::move(holder)), _prefs(std::make_unique<UserPreference>(prefs)), _subscription(std::move(subscription))
{
}

StickerMainMenu::~StickerMainMenu()
{
    _life.end();
    _bookListeners.clear();
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _delay >= 0)
        loop->clearTimer(_delay);
}

void StickerMainMenu::sendChosen()
{
    if (_holder)
        _holder->dispatch(std::string(QVEvents::EVENT_VIEW_STICKER_CHOSEN));
}

void StickerMainMenu::changed()
{
    if (_delay >= 0) {
        _pending = true;
        return;
    }
    sendChosen();
    if (auto* loop = platform::RunLoop::currentOrNull())
        _delay = loop->setTimeout(SELECT_INTERVAL, _life.guard([this] { windowEnded(); }));
}

void StickerMainMenu::windowEnded()
{
    _delay = -1;
    if (!_pending)
        return;
    _pending = false;
    changed();
}

void StickerMainMenu::exit()
{
    if (_book)
        _book->exit();
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _delay >= 0)
        loop->clearTimer(_delay);
    _delay = -1;
    if (_pending) {
        _pending = false;
        sendChosen();
    }
}

} // namespace qv

namespace qv {

void StickerMainMenu::init()
{
    if (!_holder)
        return;
    // The book's own Back is in its body: no page header over it.
    auto body = RewardBookPage::addBody(*_holder, BODY_CLASS, "StickerMainMenu");
    if (!body)
        return;
    bodyMC = body;
    useEffect();
    _back = RewardBookPage::backButton(*body);
    _book = std::make_shared<StickersBook>(body->childAs<platform::Clip>("stickerbookAsset"));
    for (std::string name : {std::string(QVEvents::EVENT_VIEW_STICKER_LOADING), std::string(QVEvents::EVENT_VIEW_STICKER_LOADED)})
        _bookListeners.listen(*_book, name, [this, name](platform::Event&) {
            platform::Event e(name, false, false);
            dispatchEvent(e);
        });
    _bookListeners.listen(*_book, UIEvent::LIST_CLICK, [this](platform::Event&) { changed(); });
    _book->directory(ContentPaths::getStickerPath());
    const auto sorted = sortStickers(_stickers, *_prefs, _subscription ? _subscription->unlock_stickers : 0);
    _book->populate(sorted.grouped);
    if (!_prefs->stickersNew().empty())
        _holder->dispatch(std::string(QVEvents::EVENT_VIEW_STICKER_VIEWED));
    HeaderAndBodyScreen::layout();
    if (_back)
        ScreenUtils::buttonDispatch(_holder, _back->clip(), std::string(QVEvents::EVENT_VIEW_BACK), true,
                                    [this] { exit(); });
}

double StickerMainMenu::bodyHeight() const
{
    return bodyMC ? RewardBookPage::fittingHeight(*bodyMC) : 0;
}

std::vector<int> StickerMainMenu::getSelectedItemsData() const
{
    return _book ? _book->getSelectedIDs() : std::vector<int>{};
}

void StickerMainMenu::dispose()
{
    _bookListeners.clear();
    if (_holder && bodyMC && bodyMC->parent() == _holder.get())
        _holder->removeChild(bodyMC.get());
}

} // namespace qv
