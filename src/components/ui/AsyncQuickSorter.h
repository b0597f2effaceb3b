#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "utils/SlicedTask.h"

namespace qv {

// Sorts a list of records (or plain numbers or texts) by a quicksort cut into
// slices of a repeating timer, so a long list is ordered without freezing the
// one user-interface thread. The first slice runs inside launch; a list that
// fits in one slice is sorted before launch returns. Within equal keys the
// result holds the reverse of the source order.
class AsyncQuickSorter {
public:
    static constexpr unsigned DEFAULT_PER_TICK = 400;
    static constexpr unsigned DEFAULT_FPS = 24;

    // perTick is raised to 2; a tick rate of 0 is refused (std::invalid_argument).
    AsyncQuickSorter(Json source, std::function<void()> callback, unsigned perTick = DEFAULT_PER_TICK,
                     unsigned fps = DEFAULT_FPS);
    ~AsyncQuickSorter();
    AsyncQuickSorter(const AsyncQuickSorter&) = delete;
    AsyncQuickSorter& operator=(const AsyncQuickSorter&) = delete;

    // Once; a field the first item lacks is dropped (the items themselves are
    // compared), and so is a results value that is not a list. Results, when
    // kept, receive each item as it is placed; entries it held before stay in front.
    void launch(bool descend = false, std::optional<std::string> prop = std::nullopt, Json* results = nullptr);
    // The sorted list once finished; nothing before, nothing after dispose.
    std::optional<Json> getResult() const;
    // The same, read in place; null when getResult has nothing.
    const std::vector<Json>* sorted() const;
    bool isFinished() const { return _finished; }
    unsigned getTicks() const { return _slices.ticks(); }
    // A sort in progress never calls back.
    void dispose();

private:
    enum class Part { Less, Equal, More };

    bool step();
    void finish();
    const Json& keyOf(const Json& item) const;
    Part partOf(const Json& key, const Json& pivot) const;
    void place(Json item);

    std::vector<Json> _source;
    std::function<void()> _callback;
    unsigned _perTick = DEFAULT_PER_TICK;
    unsigned _fps = DEFAULT_FPS;
    SlicedTask _slices;
    bool _descend = false;
    std::optional<std::string> _prop;
    Json* _results = nullptr;

    // The finished items in order, and the sub-lists still to sort with the
    // one in hand last (so it is taken from the back).
    std::vector<Json> _done;
    std::vector<std::vector<Json>> _pending;
    struct Progress {
        long pos = -1;
        long pivot = -1;
        const Json* pivotKey = nullptr; // in the sub-list, which stays put while it is cut
        std::vector<Json> less;
        std::vector<Json> equal;
        std::vector<Json> more;
        std::vector<Json> run; // a sub-list of one key, waiting to be placed
    } _progress;

    bool _launched = false;
    bool _finished = false;
    bool _disposed = false;
};

} // namespace qv
