#pragma once

// A temporary storage folder, a run loop on the manual clock and helpers to
// wait for the databases' outcomes, for the tests of the storage layer.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "LoopSettle.h"
#include "model/sqlite/Database.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/events/Event.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"

namespace qv::testsupport {

// Records the names of the events a dispatcher sends, in order.
class EventRecorder {
public:
    EventRecorder(platform::EventDispatcher& source, std::initializer_list<std::string_view> names)
    {
        for (auto name : names)
            source.addEventListener(std::string(name), [this](platform::Event& e) {
                events.push_back(e.type());
                if (onEvent)
                    onEvent(e);
            });
    }
    int count(std::string_view name) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e == name;
        return n;
    }
    bool has(std::string_view name) const { return count(name) > 0; }
    std::string joined() const
    {
        std::string out;
        for (const auto& e : events)
            out += (out.empty() ? "" : ",") + e;
        return out;
    }

    std::vector<std::string> events;
    std::function<void(platform::Event&)> onEvent;
};

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-db-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::filesystem::create_directories(dir / "package");
        storage = std::make_shared<platform::Storage>(
            platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"});
        Debug::clearBuffer();
    }

    void TearDown() override
    {
        for (auto* other : others)
            sqlite3_close(other);
        storage.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path storagePath(const std::string& name) const { return dir / "storage" / name; }

    // Pumps the loop (results of the connection come from its thread) until pred holds.
    bool waitFor(const std::function<bool()>& pred, int64_t timeoutMs = 5000)
    {
        return loop.runUntil(pred, timeoutMs);
    }

    // Moves the manual clock on, pumping in between, until pred holds; for
    // outcomes that need both timers and the connection.
    bool settle(const std::function<bool()>& pred, int maxMs = 2000)
    {
        return qv::testing::settle(loop, pred, maxMs);
    }

    // Runs op and waits for the first of the events; gives its name, "" when none came.
    std::string outcomeOf(platform::EventDispatcher& source, std::initializer_list<std::string_view> names,
        const std::function<void()>& op, int64_t timeoutMs = 5000)
    {
        std::string got;
        std::vector<platform::EventDispatcher::ListenerId> ids;
        for (auto name : names)
            ids.push_back(source.addEventListener(std::string(name), [&got](platform::Event& e) {
                if (got.empty())
                    got = e.type();
            }));
        op();
        waitFor([&] { return !got.empty(); }, timeoutMs);
        for (auto id : ids)
            source.removeEventListener(id);
        return got;
    }

    // Inits the database and waits for its table creation.
    void initAndWait(Database& db)
    {
        bool done = false, failed = false;
        auto a = db.addEventListener(std::string(Database::EVENT_DATABASE_INITIALIZED), [&](platform::Event&) { done = true; });
        auto b = db.addEventListener(std::string(Database::EVENT_DATABASE_ERROR_INIT), [&](platform::Event&) { failed = true; });
        db.init();
        ASSERT_TRUE(waitFor([&] { return done || failed; }));
        db.removeEventListener(a);
        db.removeEventListener(b);
        ASSERT_TRUE(done) << "table creation failed";
    }

    // A second, raw connection to a file of the storage folder.
    sqlite3* rawConnection(const std::string& name)
    {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open(storagePath(name).c_str(), &other), SQLITE_OK);
        others.push_back(other);
        return other;
    }

    // Runs SQL on a raw connection and gives its rows as "a|b;a|b".
    static std::string rawQuery(sqlite3* db, const std::string& sql)
    {
        std::string out;
        auto collect = [](void* p, int n, char** values, char**) {
            auto& s = *static_cast<std::string*>(p);
            if (!s.empty())
                s += ";";
            for (int i = 0; i < n; ++i)
                s += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            return 0;
        };
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), collect, &out, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "");
            sqlite3_free(error);
        }
        return out;
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock}; // before the databases: their connections need it
    std::filesystem::path dir;
    std::shared_ptr<platform::Storage> storage;
    std::vector<sqlite3*> others;
};

} // namespace qv::testsupport
