#include "components/ui/AsyncQuickSorter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/codec/Json.h"

namespace qv {

AsyncQuickSorter::AsyncQuickSorter(Json source, std::function<void()> callback, unsigned perTick, unsigned fps)
    : _callback(std::move(callback)), _perTick(std::max(perTick, 2u)), _fps(fps)
{
    if (fps == 0)
        throw std::invalid_argument("AsyncQuickSorter: a tick rate of 0");
    if (source.is_array())
        _source.assign(std::make_move_iterator(source.begin()), std::make_move_iterator(source.end()));
}

AsyncQuickSorter::~AsyncQuickSorter() = default;

void AsyncQuickSorter::launch(bool descend, std::optional<std::string> prop, Json* results)
{
    if (_launched || _disposed)
        return;
    if (_source.empty()) {
        // Not marked launched: every such call finishes again.
        _done.clear();
        finish();
        return;
    }
    if (results && !results->is_array() && !results->is_null())
        results = nullptr;
    else if (prop && !(_source.front().is_object() && _source.front().contains(*prop)))
        prop.reset();
    _descend = descend;
    _prop = std::move(prop);
    _results = results;
    _launched = true;
    _done.clear();
    _done.reserve(_source.size());
    _pending.clear();
    _pending.push_back(std::move(_source)); // read no more once launched
    _progress = {};

    _slices.start({std::llround(1000.0 / _fps), _perTick, true}, [this] { return step(); }, [this] { finish(); });
}

std::optional<Json> AsyncQuickSorter::getResult() const
{
    if (!_finished || _disposed)
        return std::nullopt;
    return Json(_done);
}

const std::vector<Json>* AsyncQuickSorter::sorted() const
{
    return _finished && !_disposed ? &_done : nullptr;
}

void AsyncQuickSorter::dispose()
{
    _disposed = true;
    _slices.stop();
    _pending.clear();
    _progress = {};
    _done.clear();
    _results = nullptr;
}

const Json& AsyncQuickSorter::keyOf(const Json& item) const
{
    if (!_prop)
        return item;
    static const Json none;
    if (!item.is_object())
        return none;
    auto it = item.find(*_prop);
    return it != item.end() ? *it : none;
}

AsyncQuickSorter::Part AsyncQuickSorter::partOf(const Json& key, const Json& pivot) const
{
    int order = 0;
    if (key.is_number() && pivot.is_number()) {
        double a = key.get<double>(), b = pivot.get<double>();
        if (a < b)
            order = -1;
        else if (a > b)
            order = 1;
        else if (a != b)
            return Part::Equal; // not a number: kept with the pivot, so every partition ends
    } else if (key.is_string() && pivot.is_string()) {
        const auto& a = key.get_ref<const std::string&>();
        const auto& b = pivot.get_ref<const std::string&>();
        order = a < b ? -1 : (b < a ? 1 : 0);
    } else {
        return Part::Equal; // keys that do not compare stay with the pivot
    }
    if (order == 0)
        return Part::Equal;
    if (_descend)
        order = -order;
    return order < 0 ? Part::Less : Part::More;
}

void AsyncQuickSorter::place(Json item)
{
    if (_results)
        _results->push_back(item);
    _done.push_back(std::move(item));
}

// One step: placing a run of one key or a single item, choosing a pivot, or
// one item a partition examines. A partition that goes on into a new tick
// spends that tick's first step taking it up again. False once all is placed.
bool AsyncQuickSorter::step()
{
    auto& p = _progress;
    if (!p.run.empty()) {
        // A run of one key comes out in reverse order, its last item first.
        for (auto it = p.run.rbegin(); it != p.run.rend(); ++it)
            place(std::move(*it));
        p.run.clear();
        _pending.pop_back();
        return !_pending.empty();
    }
    auto& current = _pending.back();
    const long n = static_cast<long>(current.size());
    if (n == 1) {
        place(std::move(current.front()));
        _pending.pop_back();
        return !_pending.empty();
    }
    if (p.pivot < 0) {
        p.pivot = n / 2;
        p.pos = -1;
        p.pivotKey = &keyOf(current[p.pivot]);
        return true;
    }
    if (_slices.stepInTick() == 0)
        return true;
    ++p.pos;
    // Items are moved into their parts; the pivot, whose key the rest are
    // compared with, is copied.
    Json& item = current[p.pos];
    Json taken = p.pos == p.pivot ? Json(item) : std::move(item);
    switch (partOf(keyOf(taken), *p.pivotKey)) {
    case Part::Less: p.less.push_back(std::move(taken)); break;
    case Part::Equal: p.equal.push_back(std::move(taken)); break;
    case Part::More: p.more.push_back(std::move(taken)); break;
    }
    if (p.pos + 1 < n)
        return true;
    if (p.less.empty() && p.more.empty()) {
        p.run = std::move(p.equal);
    } else {
        auto less = std::move(p.less), equal = std::move(p.equal), more = std::move(p.more);
        _pending.pop_back();
        for (auto* part : {&more, &equal, &less})
            if (!part->empty())
                _pending.push_back(std::move(*part));
    }
    p.pos = -1;
    p.pivot = -1;
    p.pivotKey = nullptr;
    p.less.clear();
    p.equal.clear();
    p.more.clear();
    return true;
}

void AsyncQuickSorter::finish()
{
    _finished = true;
    _pending.clear();
    // The callback may release this sorter.
    auto callback = _callback;
    if (callback)
        callback();
}

} // namespace qv
