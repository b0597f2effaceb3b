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
#include "SqlRows.h"
#include "downloading/DownloadingModule.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "platform/codec/Json.h"
#include "model/submodels/StudentSubscriptionData.h"

namespace qv::downloadtest {

using namespace qv::controllertest;

class DeviceFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        DownloadingModule::registerWith(QVModel::services());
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

    void prepareDevice(const std::string& url)
    {
        useServer(url);
        Config::FALLBACK_CONTENT_HOST_ROOT = url + "/content";
        model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        ASSERT_NO_FATAL_FAILURE(setUpDevice(*model));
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

    // Rows of downloads.db, read straight from the file (NULL as ""); a file
    // or statement that fails fails the test.
    std::vector<std::map<std::string, std::string>> rows(const std::string& sql)
    {
        std::vector<std::map<std::string, std::string>> out;
        for (const auto& r : qv::testing::sqlRows(dir / "storage" / "downloads.db", sql)) {
            std::map<std::string, std::string> row;
            for (size_t i = 0; i < r.values.size(); ++i)
                row[r.names[i]] = r.values[i].value_or("");
            out.push_back(std::move(row));
        }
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
