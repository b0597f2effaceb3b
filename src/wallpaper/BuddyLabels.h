#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {
class Clip;
}

namespace qv {

// A buddy movie's frame labels sorted into right and wrong reactions, idle
// fidgets and the others, each queue with the source it refills from.
class BuddyLabels {
public:
    using List = std::vector<std::string>;

    List right, wrong, fidget, other;
    List rightSource, wrongSource, fidgetSource;

    static bool isRightLabel(std::string_view name);
    static bool isWrongLabel(std::string_view name);
    static bool isFidgetLabel(std::string_view name);

    // A new list in random order; the given one is emptied.
    static List randomizeStrings(List& list);
    // -1 or 1 with even odds.
    static int randomize();

    // The labels whose part from the first "_" on is exactly "_1", last first.
    static List cutCycles(const List& list);
    // The movie's labels whose part before the first "_" is pattern + cycle.
    static int countCycles(int cycle, const platform::Clip& movie, std::string_view pattern = "Right");
    // Some label of the movie contains the pattern, both in lower case.
    static bool checkFeedbackLabel(const platform::Clip& movie, std::string_view pattern);
    // The labels without "_2".
    static List cutJokes(const List& list);

    void randomizeAll();
    void reserveRight() { rightSource = right; }
    void reserveWrong() { wrongSource = wrong; }
    void reserveFidget() { fidgetSource = fidget; }
    void restoreRight(bool shuffle = true) { restore(right, rightSource, shuffle); }
    void restoreWrong(bool shuffle = true) { restore(wrong, wrongSource, shuffle); }
    void restoreFidget(bool shuffle = true) { restore(fidget, fidgetSource, shuffle); }
    bool haveFidgets() const { return !fidget.empty() || !fidgetSource.empty(); }

    std::string toString() const;

    // Every label of the movie's timeline, in timeline order.
    static List labelsOf(const platform::Clip& movie);

private:
    static void restore(List& list, const List& source, bool shuffle);
};

} // namespace qv
