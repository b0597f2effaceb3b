#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/sqlite/DatabaseUpgradeData.h"
#include "platform/core/LifeToken.h"

namespace qv {

class Database;

// Adds the listed columns that a database file lacks, in list order, without
// touching its rows. The schema is read once, at start; an addition that
// fails marks the run as failed and the others are still tried.
class DatabaseUpgrader : public std::enable_shared_from_this<DatabaseUpgrader> {
public:
    // The database must outlive the run.
    explicit DatabaseUpgrader(Database& db);
    ~DatabaseUpgrader();
    DatabaseUpgrader(const DatabaseUpgrader&) = delete;
    DatabaseUpgrader& operator=(const DatabaseUpgrader&) = delete;

    void queueUpgrade(const std::string& table, const std::string& column,
        const std::string& type = std::string(DatabaseUpgradeData::TYPE_TEXT));
    void queueUpgrades(const std::vector<DatabaseUpgradeData>& upgrades);
    // Loads the schema, adds what is missing and calls back with whether every addition worked.
    void start(std::function<void(bool)> callback);

    // The columns that older course databases lack. pp comes before complete,
    // as a fresh file declares them, so an upgraded file gets the same order.
    static std::vector<DatabaseUpgradeData> courseDatabaseUpgrades();
    // The columns that older download-status databases lack.
    static std::vector<DatabaseUpgradeData> downloadsDatabaseUpgrades();

private:
    void nextQ();

    Database& _db;
    std::deque<DatabaseUpgradeData> _upgrades;
    std::function<void(bool)> _completionCallback;
    bool _success = true;
    std::shared_ptr<DatabaseUpgrader> _self; // keeps a shared-owned upgrader alive during its run
    LifeToken _life;
};

} // namespace qv
