/*
 * Counts reactions and changes the outfit on every third one, before the base class gives its
 * feedback. Outfits are popped from the back of _queue, which makeQueue shuffles and orderOutfits
 * rearranges by background. The worn outfit goes into a new queue as its first entry and so comes
 * up last, which keeps it from being worn twice running.
 */
#include "wallpaper/styled/MimselBuddy.h"

#include "platform/display/Clip.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

// The index is not checked: callers must pass 0 to 23, never the -1 that stands for nothing worn.
int backgroundOf(int outfit) { return MimselBuddy::BACKGROUNDS[static_cast<size_t>(outfit)]; }

bool hasSecondPart(int outfit) { return outfit == 8 || outfit == 20; }

} // namespace

MimselBuddy::MimselBuddy(std::shared_ptr<platform::Clip> movie, std::shared_ptr<BuddyListItem> settings)
    : ReactionWP(std::move(movie), std::move(settings))
{
    for (int n = 0; n <= OUTFITS; ++n) {
        setFrame("mask" + std::to_string(n), 1);
        setFrame("mask" + std::to_string(n) + "b", 1);
    }
    setFrame("bg", 1);
}

void MimselBuddy::setFrame(const std::string& child, int frame)
{
    if (auto clip = movieClip ? movieClip->childAs<platform::Clip>(child) : nullptr)
        clip->gotoAndStop(frame);
}

void MimselBuddy::processLabels()
{
    ReactionWP::processLabels();
    // With -1 no outfit is left out, so the first queue holds all 24.
    _outfit = -1;
    _queue = makeQueue(_outfit);
    _count = 0;
    wear(takeOutfit());
}

int MimselBuddy::takeOutfit()
{
    if (_queue.empty())
        _queue = makeQueue(_outfit);
    const int next = _queue.back();
    _queue.pop_back();
    return next;
}

void MimselBuddy::wear(int outfit)
{
    if (_outfit >= 0) {
        setFrame("mask" + std::to_string(_outfit), 1);
        if (hasSecondPart(_outfit))
            setFrame("mask" + std::to_string(_outfit) + "b", 1);
    }
    setFrame("mask" + std::to_string(outfit), 2);
    if (hasSecondPart(outfit))
        setFrame("mask" + std::to_string(outfit) + "b", 2);
    setFrame("bg", backgroundOf(outfit));
    _outfit = outfit;
}

void MimselBuddy::giveFeedback(bool correct)
{
    const bool reacts = correct ? !_labels.right.empty() : !_labels.wrong.empty();
    // An answer without labels does not count, because the increment is skipped when reacts is
    // false.
    if (reacts && ++_count >= _interval) {
        _count = 0;
        wear(takeOutfit());
        if (_queue.empty())
            _queue = makeQueue(_outfit);
    }
    ReactionWP::giveFeedback(correct);
}

std::vector<int> MimselBuddy::makeQueue(int worn)
{
    std::vector<int> entries;
    for (int n = 0; n < OUTFITS; ++n)
        if (n != worn)
            entries.push_back(n);
    for (size_t i = entries.size(); i > 1; --i)
        std::swap(entries[i - 1], entries[static_cast<size_t>(QVUtils::randomInt(0, static_cast<int>(i) - 1))]);
    // Added after the shuffle to keep it first: orderOutfits takes entry 0 first, and
    // insertBetween never places anything ahead of it.
    if (worn >= 0)
        entries.insert(entries.begin(), worn);
    return orderOutfits(std::move(entries));
}

std::vector<int> MimselBuddy::orderOutfits(std::vector<int> entries)
{
    std::vector<int> result;
    // Places an entry between two of other backgrounds (from the second
    // place on); false when there is no such place.
    auto insertBetween = [&result](int entry) {
        const int bg = backgroundOf(entry);
        for (size_t k = 1; k < result.size(); ++k)
            if (backgroundOf(result[k - 1]) != bg && backgroundOf(result[k]) != bg) {
                result.insert(result.begin() + static_cast<std::ptrdiff_t>(k), entry);
                return true;
            }
        return false;
    };
    int previous = -1;
    // Adding 1 wraps this to 0, so the walk starts at the first entry.
    size_t position = static_cast<size_t>(-1);
    while (!entries.empty()) {
        // Every entry left shares the previous background: walking on would
        // circle for ever, so each is placed as a single last entry would be.
        bool allSame = entries.size() > 1;
        for (int e : entries)
            allSame = allSame && backgroundOf(e) == previous;
        if (allSame) {
            for (int e : entries)
                if (!insertBetween(e))
                    result.push_back(e);
            break;
        }
        // After an erase the following entry has moved into position, so this step passes over it.
        // Outfits 0, 3, 1 have backgrounds 1, 1, 6: the walk takes 0, then 1, then returns for 3.
        position = position + 1 >= entries.size() ? 0 : position + 1;
        const int entry = entries[position];
        const bool same = backgroundOf(entry) == previous;
        // Skipping cannot circle for ever, since the allSame check has shown that another
        // background is left.
        if (entries.size() > 1 && same)
            continue;
        // A last entry that clashes and fits nowhere between two others is appended beside its
        // match.
        if (entries.size() == 1 && same && insertBetween(entry))
            break;
        result.push_back(entry);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
        previous = backgroundOf(entry);
    }
    return result;
}

} // namespace qv
