/*
 * Brings an existing database up to a list of wanted columns, one addition at a time. Columns are
 * queued first; start then loads the schema and enters nextQ, which skips what is present and
 * issues one addColumn. The callback of that addition re-enters nextQ, and once the queue is empty
 * the completion callback receives the combined result.
 */
#include "model/sqlite/DatabaseUpgrader.h"

#include "model/sqlite/Database.h"
#include "testing/Debug.h"

namespace qv {

DatabaseUpgrader::DatabaseUpgrader(Database& db) : _db(db) {}

// Expires the watches held by callbacks still pending in the database, so they return before
// touching this object.
DatabaseUpgrader::~DatabaseUpgrader() { _life.end(); }

void DatabaseUpgrader::queueUpgrade(const std::string& table, const std::string& column, const std::string& type)
{
    _upgrades.push_back(DatabaseUpgradeData{table, column, type});
}

void DatabaseUpgrader::queueUpgrades(const std::vector<DatabaseUpgradeData>& upgrades)
{
    for (const auto& upgrade : upgrades)
        _upgrades.push_back(upgrade);
}

void DatabaseUpgrader::start(std::function<void(bool)> callback)
{
    _completionCallback = std::move(callback);
    // Null when no shared_ptr owns this object; its owner must then keep it alive, or the run ends
    // without calling back.
    _self = weak_from_this().lock();
    auto alive = _life.watch();
    _db.getSchema([this, alive] {
        if (alive.expired())
            return;
        if (!_db.hasSchema()) {
            // Without the schema nothing can be told apart: add nothing.
            Debug::msg("DatabaseUpgrader> upgrade: the schema could not be loaded");
            // With nothing queued, nextQ goes straight to the completion callback and reports
            // false.
            _upgrades.clear();
            _success = false;
        }
        nextQ();
    });
}

void DatabaseUpgrader::nextQ()
{
    auto alive = _life.watch();
    while (!_upgrades.empty()) {
        DatabaseUpgradeData next = std::move(_upgrades.front());
        _upgrades.pop_front();
        if (_db.hasColumn(next.tableName, next.fieldName))
            continue;
        Debug::msg("DatabaseUpgrader> upgrade: adding column not present '" + next.fieldName + "' in table '" +
            next.tableName + "'");
        _db.addColumn(next.tableName, next.fieldName, next.fieldType, [this, alive](bool added) {
            if (alive.expired())
                return;
            Debug::msg(added ? ">ADDING column worked" : ">ADDING column failed");
            if (!added)
                _success = false;
            nextQ();
        });
        // Leaves the loop until the addition reports. With pp present and complete absent, pp is
        // skipped, complete is added, and the next entry finds the queue empty.
        return;
    }
    auto callback = std::move(_completionCallback);
    _completionCallback = nullptr;
    // Ends the self-reference but keeps the object alive until the callback returns, even if that
    // callback drops the last outside owner.
    auto self = std::move(_self); // released when this returns
    if (callback)
        callback(_success);
}

std::vector<DatabaseUpgradeData> DatabaseUpgrader::courseDatabaseUpgrades()
{
    const std::string integer(DatabaseUpgradeData::TYPE_INT);
    const std::string text(DatabaseUpgradeData::TYPE_TEXT);
    return {
        {"subscriptions", "pp", integer},
        {"subscriptions", "complete", integer},
        {"answers", "datestarted", text},
        {"lssngrade", "datestarted", text},
        {"quizgrade", "datestarted", text},
    };
}

// The whole list suits a file of whatever age, since nextQ passes over columns it already has.
std::vector<DatabaseUpgradeData> DatabaseUpgrader::downloadsDatabaseUpgrades()
{
    const std::string text(DatabaseUpgradeData::TYPE_TEXT);
    return {
        {"ebookpages", "etag", text},
        {"lesson", "etag", text},
        {"quiz", "etag", text},
        {"sticker", "etag", text},
        {"wallpaper", "etag", text},
        {"congrats", "etag", text},
        {"content", "downloaded", std::string(DatabaseUpgradeData::TYPE_INT)},
    };
}

} // namespace qv
