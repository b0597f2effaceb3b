#pragma once

// A device after the parent's first sign-in: the course tables, the account
// and Ann and Ben on this device, through a model that stays up, with the
// course configuration loaded; the course server serves the sample course's
// content on loopback.

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ControllerKit.h"
#include "downloading/DownloadingModule.h"
#include "downloading/SerialCalls.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "platform/codec/Json.h"
#ifdef QV_CS_WITH_CONTENT
#include "SampleContent.h"
#endif

namespace qv::downloadtest {

using namespace qv::controllertest;

class DeviceFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        DownloadingModule::registerWith(QVModel::services());
        SerialCalls::lessonCounts().reset();
        SerialCalls::lessonFilesInfo().reset();
        _fallback = Config::FALLBACK_CONTENT_HOST_ROOT;
    }
    void TearDown() override
    {
        if (model)
            settle([] { return false; }, 200);
        model.reset();
        Config::FALLBACK_CONTENT_HOST_ROOT = _fallback;
        AppFixture::TearDown();
    }

    static bool haveContent()
    {
#ifdef QV_CS_WITH_CONTENT
        return true;
#else
        return false;
#endif
    }

    static void writeContent(const std::filesystem::path& serverDir)
    {
#ifdef QV_CS_WITH_CONTENT
        courseserver::SampleContent::write(serverDir / "content");
#else
        (void)serverDir;
#endif
    }

    void prepareDevice(const std::string& url)
    {
        useServer(url);
        Config::FALLBACK_CONTENT_HOST_ROOT = url + "/content";
        model = std::make_unique<QVModel>();
        model->init();
        ASSERT_TRUE(settle([] { return QVModel::databaseReady(); }));
        model->initCommunications();
        ASSERT_TRUE(settle([&] { return model->isOnline(); })) << "the probes did not answer";
        std::optional<bool> done;
        model->rebuildConfigTables([&](bool ok) { done = ok; });
        ASSERT_TRUE(settle([&] { return done.has_value(); }));
        int lessons = 0, bonus = 0;
        auto fetchAndSave = [&](const std::string& name, int first, int last) {
            std::optional<Json> reply;
            model->commGetTable(name, [&](const Json& r) { reply = r; }, first, last);
            ASSERT_TRUE(settle([&] { return reply.has_value(); }, 10000)) << name;
            ASSERT_EQ(reply->value("success", false), true) << name;
            TableData table;
            table.parseServerData(*reply);
            if (name == "course" && table.getRowCount() > 0) {
                lessons = table.getRowAtIndex(0).lessoncount;
                bonus = table.getRowAtIndex(0).bonuscount;
            }
            std::optional<bool> saved;
            model->saveTable(table, [&](bool ok) { saved = ok; });
            ASSERT_TRUE(settle([&] { return saved.has_value(); }, 10000)) << name;
        };
        for (auto name : ConfigTables::all) {
            std::string table(name);
            if (table == "bonusprob" && bonus == 0)
                continue;
            if (table == "lssnprob") {
                for (int first = 1; first <= lessons; first += 10)
                    fetchAndSave(table, first, first + 9);
                continue;
            }
            fetchAndSave(table, -1, -1);
        }
        std::optional<bool> ok;
        model->setKey("parentkey", "parent@example.com", [&](bool v) { ok = v; });
        ASSERT_TRUE(settle([&] { return ok.has_value(); }));
        std::optional<bool> downloaded;
        model->downloadSubscriptions([&](bool v, const std::string&) { downloaded = v; }, true);
        ASSERT_TRUE(settle([&] { return downloaded.has_value(); }, 10000));
        ASSERT_EQ(downloaded, true);
        auto accounts = model->getStudentSubscriptionData();
        std::optional<bool> loaded;
        accounts->loadAndNotify([&](bool v) { loaded = v; });
        ASSERT_TRUE(settle([&] { return loaded.has_value(); }));
        auto ann = accounts->getStudentById(11);
        auto ben = accounts->getStudentById(12);
        ASSERT_TRUE(ann && ben);
        ann->onDevice = ben->onDevice = true;
        bool saved = false;
        model->saveStudentsOnDevice({ann, ben}, [&] { saved = true; });
        ASSERT_TRUE(settle([&] { return saved; }));
        std::optional<bool> configLoaded;
        CourseConfigData::getInstance()->loadAndNotify([&](bool v) { configLoaded = v; });
        ASSERT_TRUE(settle([&] { return configLoaded.has_value(); }, 10000));
        ASSERT_EQ(configLoaded, true);
    }

    // Every queued download-status write has landed.
    bool writesLanded()
    {
        auto& queue = DownloadStatusUpdater::getInstance();
        return settle([&] { return !queue.busy() && queue.waiting() == 0; }, 10000);
    }

    // Rows of downloads.db, read straight from the file.
    std::vector<std::map<std::string, std::string>> rows(const std::string& sql)
    {
        std::vector<std::map<std::string, std::string>> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dir / "storage" / "downloads.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::map<std::string, std::string> row;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    auto* text = sqlite3_column_text(st, i);
                    row[sqlite3_column_name(st, i)] = text ? reinterpret_cast<const char*>(text) : "";
                }
                out.push_back(std::move(row));
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    static std::string readFile(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::unique_ptr<QVModel> model;

private:
    std::string _fallback;
};

} // namespace qv::downloadtest
