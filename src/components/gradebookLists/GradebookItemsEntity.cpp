/*
 * Turns the input rows into entities a slice at a time and reports once through the callback given
 * to init(). The constructor and update() only store the input; init() must follow to start the
 * work. A fresh pass rebuilds the list, an update pass changes the existing entities, so pointers
 * held by others stay valid.
 */
#include "components/gradebookLists/GradebookItemsEntity.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "components/gradebookLists/GradebookItemEntity.h"

namespace qv {

GradebookItemsEntity::GradebookItemsEntity(const Json& rows) { take(rows); }

GradebookItemsEntity::~GradebookItemsEntity() = default;

void GradebookItemsEntity::take(const Json& rows)
{
    // A running slice reads _input, so it has to stop before the input is replaced.
    _slices.stop();
    _callback = nullptr;
    Json copy = rows.is_object() ? rows : Json::object();
    if (!copy.contains("items") || !copy["items"].is_array())
        copy["items"] = Json::array();
    _input = std::make_unique<Json>(std::move(copy));
    _started = _parsed = false;
    _empty = true;
}

void GradebookItemsEntity::update(const Json& rows)
{
    take(rows);
    _updating = true;
}

void GradebookItemsEntity::init(std::function<void()> callback)
{
    if (_started)
        return;
    _started = true;
    if (!_updating) {
        _list.clear();
        _ids.clear();
    }
    _callback = std::move(callback);
    // convert() advances the counter before reading, so -1 makes it begin at row 0.
    _counter = -1;
    // The step that finds the end is one of a tick's ITEMS_PER_TICK + 1.
    _slices.start({std::llround(TICK_MS), ITEMS_PER_TICK + 1}, [this] { return convert(); }, [this] { finish(); });
}

// One row converted or updated; false once all are.
bool GradebookItemsEntity::convert()
{
    const auto& items = (*_input)["items"];
    ++_counter;
    if (_counter >= static_cast<int>(items.size()))
        return false;
    const Json& row = items[static_cast<size_t>(_counter)];
    if (!_updating) {
        auto entity = std::make_shared<GradebookItemEntity>(row);
        _list.push_back(entity);
        // With duplicate ids the list keeps both rows, but getItem() finds the last one.
        _ids[entity->id()] = entity;
    } else {
        // The probe applies the same id default as a stored row; rows with an unknown id are
        // skipped.
        GradebookItemEntity probe(row);
        if (auto it = _ids.find(probe.id()); it != _ids.end())
            it->second->update(row);
    }
    return true;
}

void GradebookItemsEntity::finish()
{
    _empty = _list.empty();
    // Three rows get seven fillers with ids 3 to 9. Fillers stay out of _ids, so getItem() does
    // not find them.
    if (!_updating)
        while (static_cast<int>(_list.size()) < MIN_ITEMS)
            _list.push_back(std::make_shared<GradebookItemEntity>(
                Json{{"id", static_cast<int>(_list.size())}, {"empty", true}}));
    _parsed = true;
    _updating = false;
    // The callback is moved out first, so it may call update() and init() again without its new
    // callback being wiped.
    if (auto done = std::move(_callback)) {
        _callback = nullptr;
        done();
    }
}

GradebookItemsEntity::RowPtr GradebookItemsEntity::getItem(int id) const
{
    auto it = _ids.find(id);
    return it == _ids.end() ? nullptr : it->second;
}

void GradebookItemsEntity::dispose()
{
    _slices.stop();
    _callback = nullptr;
    for (auto& row : _list)
        row->dispose();
    _list.clear();
    _ids.clear();
}

} // namespace qv
