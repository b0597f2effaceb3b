/*
 * Decides which stickers are locked, new or switched off for a user, and sorts them into lists for
 * display. A first pass counts the stickers of each kind, which fixes how many places are
 * unlocked; a second pass hands out those places in input order and files every sticker that
 * passes the gender filter. The results are also written into the shared sticker objects, so other
 * holders of them see the change.
 */
#include "views/screens/components/stickerBook/StickerSort.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/data/StickerConfig.h"
#include "model/valueobjects/UserPreference.h"

namespace qv {

namespace {

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Halves go up: 7 stickers at one half unlock 4.
int places(int size, double fraction) { return static_cast<int>(std::floor(size * fraction + 0.5)); }

void byTitle(std::vector<Json>& records)
{
    // Stickers with equal titles keep their input order.
    std::stable_sort(records.begin(), records.end(), [](const Json& a, const Json& b) {
        return a.value("title", std::string()) < b.value("title", std::string());
    });
}

} // namespace

std::vector<Json> StickerSort::STCategories::result() const
{
    std::vector<Json> out = news;
    out.insert(out.end(), unlocked.begin(), unlocked.end());
    out.insert(out.end(), locked.begin(), locked.end());
    return out;
}

StickerSort::Sorted StickerSort::sortStickers(const std::vector<StickerPtr>& stickers, const UserPreference& prefs,
                                              double unlockFraction, bool unlockedOnly, bool skipSwitchedOff,
                                              bool splitMissing)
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
    // The places depend on the full totals, so counting has to finish before any sticker is
    // unlocked.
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
            // The position among its own kind decides: with 4 places the first four are unlocked
            // and the fifth is locked. A sticker with none of the three flags keeps the lock it
            // came with.
            bool locked = s->locked;
            if (s->boy)
                locked = ++boyCount > boyPlaces;
            if (s->girl)
                locked = ++girlCount > girlPlaces;
            if (s->neutral)
                locked = ++neutralCount > neutralPlaces;
            // A newly earned sticker is never locked, though it uses its place.
            s->locked = locked && !s->New;
            // selected marks a sticker the user has switched off; a locked one never carries it.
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
        // A sticker that is not downloaded goes to missed alone, yet it has already used up its
        // place above.
        if (splitMissing && s->downloaded != 1) {
            out.categories.missed.push_back(std::move(record));
        } else if (!s->sad) {
            if (s->New)
                out.categories.news.push_back(std::move(record));
            else if (!s->locked)
                out.categories.unlocked.push_back(std::move(record));
            else
                out.categories.locked.push_back(std::move(record));
            // The two options thin out just this list; the categories still receive the locked and
            // switched-off stickers.
            if (!(unlockedOnly && s->locked) && !(skipSwitchedOff && s->selected))
                out.gender.push_back(s);
        } else {
            out.categories.sad.push_back(std::move(record));
            out.sad.push_back(s);
        }
    }
    byTitle(out.categories.news);
    byTitle(out.categories.unlocked);
    // result() copies the lists, so it has to follow the sorting. Locked stickers come last in
    // input order; missed and sad ones are left out.
    out.grouped = out.categories.result();
    return out;
}

} // namespace qv
