#pragma once

// The model facade on a temporary storage folder and a run loop of the
// manual clock, with the course server in this process as its peer.

#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LoopSettle.h"
#include "SampleServer.h"
#include "SqlRows.h"
#include "constants/Config.h"
#include "model/Communications.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "model/ModelServices.h"
#include "model/DeviceConnectivity.h"
#include "model/ModelLinks.h"
#include "model/NetworkUtil.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "model/ServerSettings.h"
#include "model/sqlite/StudentPassword.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/events/Event.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "model/submodels/StudentSubscriptionData.h"

namespace qv::facadetest {

inline std::filesystem::path makeTempDir(const std::string& stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// The course server with the sample course and account (parent@example.com
// with Ann 11 on enrolment 201, Ben 12 on 202, the open enrolment 203), in
// this process on a free loopback port. minVersion replaces the course's
// minimum build version.
class ServerPeer {
public:
    explicit ServerPeer(const std::string& minVersion = "")
        : _sample("qv-facade-server", {}, [&](const std::filesystem::path& dir) {
            if (!minVersion.empty())
                setMinVersion(dir, minVersion);
        })
    {
    }

    std::string url() const { return _sample.url(); }
    // Started again on the same port, refusing these commands from now on.
    void refuse(std::set<std::string> commands)
    {
        _sample.stop();
        _sample.options().fail = std::move(commands);
        _sample.start();
    }
    int served(const std::string& command, const std::string& outcome = "ok") const
    {
        return _sample.served(command, outcome);
    }

    // One column of the server's own database, "|"-joined per row, ";" between rows.
    std::string query(const std::string& sql) const
    {
        std::string out;
        for (const auto& row : testing::sqlRows(_sample.dir() / "server.db", sql)) {
            out += out.empty() ? "" : ";";
            for (size_t i = 0; i < row.values.size(); ++i)
                out += (i ? "|" : "") + row.values[i].value_or("NULL");
        }
        return out;
    }

private:
    // The course row is one "|"-joined line; min_version is its 11th piece.
    static void setMinVersion(const std::filesystem::path& dir, const std::string& version)
    {
        auto file = dir / "tables" / "course.txt";
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        in.close();
        std::vector<std::string> pieces;
        std::stringstream ss(line);
        for (std::string piece; std::getline(ss, piece, '|');)
            pieces.push_back(piece);
        pieces.at(10) = version;
        std::string joined;
        for (size_t i = 0; i < pieces.size(); ++i)
            joined += (i ? "|" : "") + pieces[i];
        std::ofstream(file, std::ios::trunc) << joined << '\n';
    }

    testing::SampleServer _sample;
};

// Records the names of events in order.
class EventLog {
public:
    EventLog(platform::EventDispatcher& source, std::initializer_list<std::string_view> names)
    {
        for (auto name : names)
            source.addEventListener(std::string(name), [this](platform::Event& e) { events.push_back(e.type()); });
    }
    int count(std::string_view name) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e == name;
        return n;
    }
    std::vector<std::string> events;
};

// A fresh storage folder, course identity and gateway per case; the model is
// made by makeModel. The device counts as having a network (deviceReachable).
class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        _dir = makeTempDir("qv-facade");
        storage = std::make_shared<platform::Storage>(
            platform::StorageFolders{_dir / "package", _dir / "storage", _dir / "cache"});
        std::filesystem::create_directories(_dir / "package");
        platform::Storage::setInstance(storage);
        _courseId = Config::COURSE_ID;
        _courseNumber = Config::COURSE_NUMBER;
        Config::COURSE_ID = "PC";
        Config::COURSE_NUMBER = 9;
        Config::SHOW_DEBUG_CONFIG.reset();
        Config::USE_S3_CONFIG.reset();
        StudentPassword::setLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
        Communications::reset();
        ServerSettings::reset();
        // Until a case names its peer, every address is a loopback port where nothing listens.
        ServerSettings::Overrides nowhere;
        nowhere.serverUrl = "http://127.0.0.1:1";
        nowhere.contentUrl = "http://127.0.0.1:1/content";
        ASSERT_EQ(ServerSettings::apply(std::nullopt, nowhere), std::nullopt);
        QVModel::services().fillNoData();
        // The screens' marks follow the model, as at start-up.
        QVModel::services().connectivity.fill(
            std::make_shared<DeviceConnectivity>(NetworkUtil::getInstance(), OnlineWatcher::getInstance()));
        // The gateway and the debug log reach the model from its init, as at start-up.
        Communications::links().fill(ModelLinks::gateway());
        Debug::serverLog().fill(ModelLinks::serverLog());
        OnlineWatcher::getInstance().reset();
        Debug::clearBuffer();
    }

    void TearDown() override
    {
        model.reset();
        // The application's queue of download-status writes is process-wide:
        // a test that makes its own would find it still there.
        DownloadStatusUpdater::destroyInstance();
        Communications::reset();
        loop.pump();
        Communications::links().fill(nullptr);
        Debug::serverLog().fill(nullptr);
        QVModel::services().fillNoData();
        OnlineWatcher::getInstance().reset();
        ServerSettings::reset();
        StudentPassword::resetLimits();
        Config::COURSE_ID = _courseId;
        Config::COURSE_NUMBER = _courseNumber;
        Config::SHOW_DEBUG_CONFIG.reset();
        Config::USE_S3_CONFIG.reset();
        platform::Storage::setInstance(nullptr);
        storage.reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    // Points the gateway and both probes at the peer.
    void useServer(const ServerPeer& peer)
    {
        ServerSettings::Overrides o;
        o.serverUrl = peer.url();
        o.contentUrl = peer.url() + "/content";
        o.apiKey = courseserver::DEFAULT_API_KEY;
        ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    }

    // A model whose course database is open; init waits for it unless told not to.
    void makeModel(bool waitForDatabase = true)
    {
        model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        model->setNetworkReachability([this] { return deviceReachable; });
        model->init();
        if (waitForDatabase) {
            ASSERT_TRUE(settle([&] { return QVModel::databaseReady(); })) << "the course database did not open";
        }
    }
    // A model that is online with the peer: both probes answered.
    void makeOnlineModel(const ServerPeer& peer)
    {
        useServer(peer);
        makeModel();
        model->initCommunications();
        ASSERT_TRUE(settle([&] { return model->isOnline(); })) << "the probes did not answer";
    }
    // A model forced offline.
    void makeOfflineModel()
    {
        makeModel();
        model->setIsForcedOffline(true);
    }

    // Moves the manual clock on, pumping in between (database and network
    // results come from other threads), until pred holds.
    bool settle(const std::function<bool()>& pred, int maxMs = 3000)
    {
        return qv::testing::settle(loop, pred, maxMs,
            {.busy = [] { return Communications::requestsInFlight() > 0; }});
    }
    // Lets everything due within ms happen.
    void run(int ms) { settle([] { return false; }, ms); }

    // A second, raw connection to the course database file; a failing
    // statement is a test failure unless quiet (for polling while tables are made).
    std::string sql(const std::string& text, bool quiet = false)
    {
        std::string out;
        sqlite3* db = nullptr;
        if (sqlite3_open((_dir / "storage" / ("qv_" + Config::COURSE_ID + ".db")).c_str(), &db) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open the course database";
            return out;
        }
        sqlite3_busy_timeout(db, 5000);
        auto collect = [](void* p, int n, char** values, char**) {
            auto& s = *static_cast<std::string*>(p);
            s += s.empty() ? "" : ";";
            for (int i = 0; i < n; ++i)
                s += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            return 0;
        };
        char* error = nullptr;
        if (sqlite3_exec(db, text.c_str(), collect, &out, &error) != SQLITE_OK) {
            if (!quiet)
                ADD_FAILURE() << text << ": " << (error ? error : "");
            out = "(error)";
            sqlite3_free(error);
        }
        sqlite3_close(db);
        return out;
    }

    std::filesystem::path storagePath(const std::string& name) const { return _dir / "storage" / name; }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Storage> storage;
    std::unique_ptr<QVModel> model;
    bool deviceReachable = true;

private:
    std::filesystem::path _dir;
    std::string _courseId;
    int _courseNumber = 0;
};

} // namespace qv::facadetest
