/*
 * Sorts a clip's frame labels by the words in their names, and filters, counts and shuffles lists
 * of them. The name tests ignore case, while the cycle functions compare exactly and read a label
 * as a stem, an underscore and a part number, as in "right3_1". Shuffling empties the list it is
 * given, so callers assign the result back; restore() then refills a list only after it has run
 * out.
 */
#include "wallpaper/BuddyLabels.h"

#include <algorithm>

#include "platform/display/Clip.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    // The character is taken as unsigned because tolower is undefined for negative values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view beforeUnderscore(std::string_view label)
{
    // The result is a view into the label and is valid only as long as the label is.
    const auto at = label.find('_');
    return at == std::string_view::npos ? label : label.substr(0, at);
}

} // namespace

bool BuddyLabels::isRightLabel(std::string_view name)
{
    // A "skit" label counts only if it also contains "right" somewhere.
    const std::string l = lower(name);
    return startsWith(l, "right") || startsWith(l, "robot") || startsWith(l, "baction")
           || (startsWith(l, "skit") && l.find("right") != std::string::npos);
}

bool BuddyLabels::isWrongLabel(std::string_view name) { return startsWith(lower(name), "wrong"); }

bool BuddyLabels::isFidgetLabel(std::string_view name)
{
    const std::string l = lower(name);
    return l.find("fidget") != std::string::npos || startsWith(l, "saction");
}

BuddyLabels::List BuddyLabels::randomizeStrings(List& list)
{
    // Draws a random entry until none is left, so the caller's list ends up empty and duplicates
    // are kept.
    List out;
    while (!list.empty()) {
        const int at = QVUtils::randomInt(0, static_cast<int>(list.size()) - 1);
        out.push_back(list[static_cast<size_t>(at)]);
        list.erase(list.begin() + at);
    }
    return out;
}

// Gives -1 or 1, split at one half.
int BuddyLabels::randomize() { return QVUtils::randomFloat(0, 1) < 0.5 ? -1 : 1; }

BuddyLabels::List BuddyLabels::cutCycles(const List& list)
{
    List out;
    // Keeps one label per cycle, the one whose text from the first underscore is exactly "_1":
    // "right3_1" stays, "right3_2" and "right3" go. The result is in reverse order.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const auto at = it->find('_');
        if (at != std::string::npos && it->substr(at) == "_1")
            out.push_back(*it);
    }
    return out;
}

int BuddyLabels::countCycles(int cycle, const platform::Clip& movie, std::string_view pattern)
{
    // Pattern "right" with cycle 2 counts "right2", "right2_1" and "right2_2", but not
    // "right21_1".
    const std::string wanted = std::string(pattern) + std::to_string(cycle);
    int count = 0;
    for (const auto& label : labelsOf(movie))
        if (beforeUnderscore(label) == wanted)
            ++count;
    return count;
}

bool BuddyLabels::checkFeedbackLabel(const platform::Clip& movie, std::string_view pattern)
{
    // Matches the pattern anywhere in a label, ignoring case.
    const std::string p = lower(pattern);
    for (const auto& label : labelsOf(movie))
        if (lower(label).find(p) != std::string::npos)
            return true;
    return false;
}

BuddyLabels::List BuddyLabels::cutJokes(const List& list)
{
    List out;
    for (const auto& label : list)
        if (label.find("_2") == std::string::npos)
            out.push_back(label);
    return out;
}

void BuddyLabels::randomizeAll()
{
    right = randomizeStrings(right);
    wrong = randomizeStrings(wrong);
    fidget = randomizeStrings(fidget);
}

void BuddyLabels::restore(List& list, const List& source, bool shuffle)
{
    if (!list.empty())
        return;
    list = source;
    if (shuffle)
        list = randomizeStrings(list);
}

std::string BuddyLabels::toString() const
{
    return "right " + std::to_string(right.size()) + ", wrong " + std::to_string(wrong.size()) + ", fidget "
           + std::to_string(fidget.size()) + ", other " + std::to_string(other.size());
}

BuddyLabels::List BuddyLabels::labelsOf(const platform::Clip& movie)
{
    List out;
    if (movie.timeline())
        for (const auto& label : movie.timeline()->labels())
            out.push_back(label.name);
    return out;
}

} // namespace qv
