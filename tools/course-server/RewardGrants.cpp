/*
 * Turns shares between 0 and 1 into lists of sticker and wallpaper ids, and notes newly reached
 * ids in a preferences object. Rows come from CourseTables as packed strings, are split, and are
 * read by column name through the small helpers. Both lists go through firstOfEachGroup, and
 * markNew builds them for the earlier and the later shares so that addMissing can add the
 * difference.
 */
#include "RewardGrants.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "CourseTables.h"

namespace qv::courseserver {

namespace {

// The row's value in the named column, "" when the row is short.
std::string column(const std::vector<std::string>& values, std::string_view table, std::string_view name)
{
    // The table must be one that findTableDesc knows, since its result is dereferenced at once. A
    // name that is not among the columns gives "" as well.
    const auto& columns = findTableDesc(table)->columns;
    auto at = std::find(columns.begin(), columns.end(), name);
    size_t i = static_cast<size_t>(at - columns.begin());
    return at != columns.end() && i < values.size() ? values[i] : std::string();
}

bool on(const std::vector<std::string>& values, std::string_view table, std::string_view name)
{
    return column(values, table, name) == "1";
}

int idOf(const std::vector<std::string>& values, std::string_view table)
{
    try {
        return std::stoi(column(values, table, "id"));
    } catch (const std::exception&) {
        // stoi throws on empty text and on a number too large for int. Such a row still takes its
        // place in its group, with id 0.
        return 0;
    }
}

char groupOf(const std::vector<std::string>& values, std::string_view table)
{
    return on(values, table, "girl") ? 'G' : on(values, table, "boy") ? 'B' : 'N';
}

// The first `places` of each group, in list order.
std::vector<int> firstOfEachGroup(const std::vector<std::pair<char, int>>& items,
                                  const std::function<int(size_t)>& places)
{
    // Sizes need a pass of their own, because a group's quota depends on its full size. The ids
    // keep list order, so groups may interleave.
    std::map<char, size_t> sizes, taken;
    for (const auto& [group, id] : items)
        ++sizes[group];
    std::vector<int> out;
    for (const auto& [group, id] : items)
        if (taken[group]++ < static_cast<size_t>(places(sizes[group])))
            out.push_back(id);
    return out;
}

void addMissing(Json& prefs, const char* key, const std::vector<int>& before, const std::vector<int>& after,
                bool& added)
{
    // A missing or non-array value starts as an empty list, and the key is written back even when
    // nothing is added.
    Json list = prefs.contains(key) && prefs[key].is_array() ? prefs[key] : Json::array();
    for (int id : after) {
        if (std::find(before.begin(), before.end(), id) != before.end())
            continue;
        if (std::find(list.begin(), list.end(), Json(id)) != list.end())
            continue;
        list.push_back(id);
        added = true;
    }
    prefs[key] = list;
}

} // namespace

double RewardGrants::share(double start, double progress)
{
    // Start 0.4 with progress 0.5 gives 0.4 + 0.6 × 0.5 = 0.7.
    start = std::clamp(start, 0.0, 1.0);
    return start + (1 - start) * std::clamp(progress, 0.0, 1.0);
}

RewardGrants::Shares RewardGrants::shares(const Shares& start, double progress)
{
    return {share(start.stickers, progress), share(start.wallpapers, progress), share(start.buddies, progress)};
}

std::vector<int> RewardGrants::stickersUnlocked(const CourseTables& tables, double share, const std::string& gender)
{
    std::vector<std::pair<char, int>> items;
    for (const auto& row : tables.rows("sticker")) {
        auto values = splitRow(row);
        if (on(values, "sticker", "sad"))
            continue;
        const char group = groupOf(values, "sticker");
        const bool seen = gender == "B" ? group != 'G' : gender == "G" ? group != 'B' : gender == "N" ? group == 'N' : true;
        if (seen)
            items.emplace_back(group, idOf(values, "sticker"));
    }
    // The gender filter leaves whole groups, so each group's size is the course's.
    return firstOfEachGroup(items, [share](size_t size) { return static_cast<int>(std::floor(size * share + 0.5)); });
}

std::vector<int> RewardGrants::wallpapersUnlocked(const CourseTables& tables, double wallpaperShare, double buddyShare)
{
    std::vector<int> out;
    for (bool buddies : {false, true}) {
        std::vector<std::pair<char, int>> items;
        for (const auto& row : tables.rows("wallpaper")) {
            auto values = splitRow(row);
            if (on(values, "wallpaper", "buddy") == buddies)
                items.emplace_back(groupOf(values, "wallpaper"), idOf(values, "wallpaper"));
        }
        const double share = buddies ? buddyShare : wallpaperShare;
        // A group of 5 at share 0.5 gives 2 ids here, where the stickers' rounding gives 3.
        auto ids = firstOfEachGroup(items, [share](size_t size) { return static_cast<int>(std::floor(size * share)); });
        out.insert(out.end(), ids.begin(), ids.end());
    }
    return out;
}

bool RewardGrants::markNew(Json& prefs, const CourseTables& tables, const Shares& before, const Shares& after)
{
    // An absent gender reads as "N", neutral items alone; an empty string would let all groups
    // through.
    const std::string gender = prefs.contains("gender") && prefs["gender"].is_string()
        ? prefs["gender"].get<std::string>()
        : std::string("N");
    bool added = false;
    addMissing(prefs, "stickersNew", stickersUnlocked(tables, before.stickers, gender),
               stickersUnlocked(tables, after.stickers, gender), added);
    addMissing(prefs, "wallpapersNew", wallpapersUnlocked(tables, before.wallpapers, before.buddies),
               wallpapersUnlocked(tables, after.wallpapers, after.buddies), added);
    return added;
}

} // namespace qv::courseserver
