/*
 * Splits a list of wallpapers into unlocked and locked ones and shows them in a book on the
 * holder. setData has to come first: it copies the preferences, marks new entries, separates
 * buddies from the rest and builds the two display lists through categoriesSort. init then creates
 * the book and fills it from them. A pick in the book comes back through chosen, and choiceSaved
 * later passes the stored name to the book. The records are shared pointers, so the New and locked
 * flags set here show wherever else they are held.
 */
#include "views/screens/WallpaperMainMenu.h"

#include <algorithm>
#include <cmath>

#include "components/dynamicButton/UIbutton.h"
#include "constants/Config.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"
#include "views/base/ScreenUtils.h"
#include "views/screens/components/stickerBook/RewardBookPage.h"
#include "views/screens/components/wallpaperChooser/WallpaperBook.h"
#include "constants/QVEvents.h"
#include "model/data/Subscription.h"
#include "model/data/WallpaperConfig.h"
#include "model/valueobjects/UserPreference.h"
#include "utils/QVUtils.h"
#include "views/base/AssetContainer.h"

namespace qv {

namespace {

// An entry matches by name or by the id written in decimal, so a record with id 12 matches the
// entry "12" even without a name.
bool isNewEntry(const std::vector<std::string>& entries, const WallpaperConfig& w)
{
    for (const auto& e : entries)
        if ((w.name && e == *w.name) || e == std::to_string(w.id))
            return true;
    return false;
}

// A missing title sorts as empty text, ahead of the others. Comparison is by character code, so
// "Zebra" comes before "apple"; equal titles keep their order.
void byTitle(std::vector<WallpaperMainMenu::WallpaperPtr>& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->title.value_or("") < b->title.value_or(""); });
}

} // namespace

std::string WallpaperMainMenu::WPLocked::toString() const
{
    return "girls " + std::to_string(girls) + ", boys " + std::to_string(boys) + ", neutral " + std::to_string(neutral);
}

std::vector<WallpaperMainMenu::WallpaperPtr> WallpaperMainMenu::WPCategories::result() const
{
    std::vector<WallpaperPtr> out = news;
    out.insert(out.end(), unlocked.begin(), unlocked.end());
    out.insert(out.end(), locked.begin(), locked.end());
    return out;
}

WallpaperMainMenu::WallpaperMainMenu(std::shared_ptr<AssetContainer> holder) : _holder(std::move(holder)) {}

WallpaperMainMenu::~WallpaperMainMenu() { _bookListeners.clear(); }

void WallpaperMainMenu::init()
{
    // Without an earlier setData there are no preferences and init does nothing; it can be called
    // again later.
    if (!_holder || !_prefs)
        return;
    // The book's own Back is in its body: no page header over it.
    auto body = RewardBookPage::addBody(*_holder, BODY_CLASS, "WallpaperMainMenu");
    if (!body)
        return;
    // bodyHeight gives 0 while this is null, so it is set before the layout below.
    bodyMC = body;
    useEffect();
    _back = RewardBookPage::backButton(*body);
    _book = std::make_shared<WallpaperBook>(body->childAs<platform::Clip>("wallpaperchooser"), *_prefs);
    // The callback holds a bare this, which is why dispose and the destructor clear these
    // listeners.
    _bookListeners.listen(*_book, WallpaperBook::EVENT_WALLPAPER_CHOSEN, [this](platform::Event&) {
        if (_book->requested())
            chosen(*_book->requested());
    });
    _book->thumbdirWP = std::string(Config::LOCAL_WALLPAPER_DOWNLOADS);
    _book->thumbdirBuddy = std::string(Config::BUDDY_PATH);
    _book->setChosen(_prefs->wallpaper());
    _book->setChosenWallpaper(_isDefaultWallpaper);
    // Both lists go in either way; only the order of the calls depends on the product. The flag
    // tells the book which list holds the buddies.
    if (QVUtils::isMathProduct(Config::COURSE_ID)) {
        _book->populate(_wallpaperdata, false);
        _book->populate(_buddydata, true);
    } else {
        _book->populate(_buddydata, true);
        _book->populate(_wallpaperdata, false);
    }
    HeaderAndBodyScreen::layout();
    if (_back)
        ScreenUtils::buttonDispatch(_holder, _back->clip(), std::string(QVEvents::EVENT_VIEW_BACK), true);
}

double WallpaperMainMenu::bodyHeight() const
{
    return bodyMC ? RewardBookPage::fittingHeight(*bodyMC) : 0;
}

void WallpaperMainMenu::choiceSaved()
{
    if (_book)
        _book->choiceSaved(_chosenWallpaper);
}

void WallpaperMainMenu::dispose()
{
    _bookListeners.clear();
    // Empties the whole holder, not only this panel's body.
    if (_holder)
        _holder->removeChildren();
}

// Walks the groups in step: girls, boys and neutral at index 0, then at index 1, and so on. With
// sorting on, gender "G" leaves out the boys and "B" the girls, while neutral ones take part
// regardless. The result is true only if the current wallpaper was in a group that took part.
bool WallpaperMainMenu::categoriesSort(const WPGenders& groups, const WPLocked& counts, WPCategories& categories,
                                       const UserPreference& prefs, const std::string& current, bool sorting)
{
    bool met = false;
    const std::string gender = prefs.gender();
    const size_t largest = std::max({groups.girls.size(), groups.boys.size(), groups.neutral.size()});
    auto take = [&](const std::vector<WallpaperPtr>& group, size_t i, int count) {
        if (i >= group.size())
            return;
        const auto& w = group[i];
        // The current wallpaper is not locked whatever its place. Otherwise the index decides:
        // with count 2, indexes 0 and 1 are open, and index 2 gives 3 > 2 and is locked unless
        // new. A new or current one still uses up its index, so the limit for the others does not
        // move.
        const bool isCurrent = w->name && *w->name == current;
        // A newly earned wallpaper is unlocked whatever its group, as new
        // stickers are, and keeps its new mark.
        w->locked = !isCurrent && static_cast<int>(i) + 1 > count && !w->New;
        if (isCurrent)
            met = true;
        // New is tested first, so a wallpaper that is both new and current is listed once, under
        // news.
        if (w->New)
            categories.news.push_back(w);
        else if (!w->locked)
            categories.unlocked.push_back(w);
        else
            categories.locked.push_back(w);
    };
    for (size_t i = 0; i < largest; ++i) {
        if (gender != "B" || !sorting)
            take(groups.girls, i, counts.girls);
        if (gender != "G" || !sorting)
            take(groups.boys, i, counts.boys);
        take(groups.neutral, i, counts.neutral);
    }
    // The locked ones are left in the interleaved order of the loop.
    byTitle(categories.news);
    byTitle(categories.unlocked);
    return met;
}

void WallpaperMainMenu::setData(std::vector<WallpaperPtr> wallpapers, const UserPreference& prefs,
                                std::shared_ptr<Subscription> subscription)
{
    _prefs = std::make_unique<UserPreference>(prefs);
    _chosenWallpaper = prefs.wallpaper();
    _combinedData = std::move(wallpapers);
    const std::vector<std::string> fresh = prefs.wallpapersNewEntries();
    WPGenders plain, buddies;
    for (const auto& w : _combinedData) {
        // Null entries stay in _combinedData but reach no group, so later walks over that list
        // have to check for null.
        if (!w)
            continue;
        w->New = isNewEntry(fresh, *w);
        // girl is tested before boy: a record with both flags counts as a girls' one, and one with
        // neither as neutral.
        WPGenders& groups = w->buddy == 1 ? buddies : plain;
        (w->girl ? groups.girls : w->boy ? groups.boys : groups.neutral).push_back(w);
    }
    // No subscription means a share of 0, which leaves open only new wallpapers and the current
    // one.
    const double wallpaperShare = subscription ? subscription->unlock_wallpapers : 0;
    const double buddyShare = QVUtils::isMathProduct(Config::COURSE_ID) && subscription ? subscription->unlock_buddies
                                                                                          : wallpaperShare;
    // Rounds down: 10 wallpapers at a share of 0.25 give 2.5, so 2 are open. A share of 1 opens
    // the whole group.
    auto count = [](size_t size, double share) { return static_cast<int>(std::floor(static_cast<double>(size) * share)); };
    WPCategories buddyCategories, plainCategories;
    // The WPLocked constructor takes boys before girls although its fields start with girls; all
    // are ints, so the compiler would not notice a swap. The result is not kept here, as
    // _isDefaultWallpaper concerns only the other list.
    categoriesSort(buddies,
                   WPLocked(count(buddies.boys.size(), buddyShare), count(buddies.girls.size(), buddyShare),
                            count(buddies.neutral.size(), buddyShare)),
                   buddyCategories, prefs, _chosenWallpaper, Config::SORT_WALLPAPERS);
    _isDefaultWallpaper = categoriesSort(plain,
                                         WPLocked(count(plain.boys.size(), wallpaperShare),
                                                  count(plain.girls.size(), wallpaperShare),
                                                  count(plain.neutral.size(), wallpaperShare)),
                                         plainCategories, prefs, _chosenWallpaper, Config::SORT_WALLPAPERS);
    _buddydata = buddyCategories.result();
    _wallpaperdata = plainCategories.result();
    // Sent last, so a listener finds both lists ready.
    if (!fresh.empty() && _holder)
        _holder->dispatch(std::string(QVEvents::EVENT_VIEW_WALLPAPER_VIEWED));
}

std::set<std::string> WallpaperMainMenu::unlockedNames() const
{
    std::set<std::string> names;
    for (const auto* list : {&_wallpaperdata, &_buddydata})
        for (const auto& w : *list)
            if (!w->locked && w->name)
                names.insert(*w->name);
    return names;
}

void WallpaperMainMenu::chosen(const std::string& name)
{
    // Stored before the check, so a pick of a locked wallpaper also changes chosenWallpaper(), and
    // a listener of the event can read the new name there.
    _chosenWallpaper = name;
    if (unlockedNames().count(name) && _holder)
        _holder->dispatch(std::string(QVEvents::EVENT_VIEW_WALLPAPER_CHOSEN));
}

WallpaperMainMenu::WallpaperPtr WallpaperMainMenu::getChosenWallpaperItem() const
{
    // Searches the full input and not the display lists, so it also finds a wallpaper that the
    // gender rule left out. Among equal names the first wins.
    for (const auto& w : _combinedData)
        if (w && w->name && *w->name == _chosenWallpaper)
            return w;
    return nullptr;
}

} // namespace qv
