#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "utils/SlicedTask.h"

namespace qv {

class GradebookItemEntity;

// The row store of a gradebook list: converts the plain rows of an
// {items: [...]} object into rows in timer slices, pads a short list with
// filler rows, and updates rows in place by id.
class GradebookItemsEntity {
public:
    static constexpr int ITEMS_PER_TICK = 400;
    static constexpr int MIN_ITEMS = 10;
    static constexpr double TICK_MS = 1000.0 / 24;
    using RowPtr = std::shared_ptr<GradebookItemEntity>;

    explicit GradebookItemsEntity(const Json& rows);
    ~GradebookItemsEntity();

    void update(const Json& rows);
    void init(std::function<void()> callback);
    const std::vector<RowPtr>& getList() const { return _list; }
    RowPtr getItem(int id) const;
    bool isParsed() const { return _parsed; }
    bool isEmpty() const { return _empty; }
    void dispose();

private:
    void take(const Json& rows);
    bool convert();
    void finish();

    std::unique_ptr<Json> _input;
    std::vector<RowPtr> _list;
    std::map<int, RowPtr> _ids;
    std::function<void()> _callback;
    SlicedTask _slices;
    int _counter = -1;
    bool _started = false, _parsed = false, _empty = true, _updating = false;
};

} // namespace qv
