/*
 * Checks how config.cfg in the storage folder reaches the process-wide Config settings. Each test
 * builds a Storage over its own temporary folders, calls readLocalConfigFile and watches for its
 * callback. Without a file the callback runs inside the call; with one it waits for the run loop,
 * so those tests pump the loop until a flag is set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "constants/Config.h"
#include "platform/core/RunLoop.h"
#include "platform/storage/Storage.h"

using qv::Config;
namespace fs = std::filesystem;

namespace {

// A real storage folder in a temporary place; the file thread reports on the loop.
struct ConfigFileRead : ::testing::Test {
    // The process id and test name keep tests running in parallel processes out of each other's
    // folders.
    fs::path root = fs::temp_directory_path() / ("qv-config-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    qv::platform::RunLoop loop;
    std::unique_ptr<qv::platform::Storage> storage;

    void SetUp() override
    {
        fs::remove_all(root);
        storage = std::make_unique<qv::platform::Storage>(
            qv::platform::StorageFolders{root / "package", root / "storage", root / "cache"});
        Config::KEEP_DOWNLOADS = false;
        Config::USE_S3_CONFIG.reset();
    }
    void TearDown() override
    {
        // Storage is destroyed before its folders are deleted and while the loop, a fixture
        // member, still exists.
        storage.reset();
        fs::remove_all(root);
        Config::KEEP_DOWNLOADS = false;
        Config::USE_S3_CONFIG.reset();
    }
    void write(const std::string& text) { std::ofstream(root / "storage" / "config.cfg", std::ios::binary) << text; }
};

TEST_F(ConfigFileRead, missingFileContinuesAtOnce)
{
    bool done = false;
    Config::readLocalConfigFile(*storage, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(Config::KEEP_DOWNLOADS);
}

TEST_F(ConfigFileRead, fileIsParsedBeforeStartUpGoesOn)
{
    // The text opens with a UTF-8 byte order mark; left in place, it would become part of the
    // first key and keep-downloads would not match.
    write("\xEF\xBB\xBFkeep-downloads=true\r\nuse-s3=false\r\n");
    bool done = false;
    Config::readLocalConfigFile(*storage, [&] {
        done = true;
        EXPECT_TRUE(Config::KEEP_DOWNLOADS);
    });
    EXPECT_FALSE(done);
    ASSERT_TRUE(loop.runUntil([&] { return done; }));
    EXPECT_TRUE(Config::KEEP_DOWNLOADS);
    EXPECT_EQ(Config::USE_S3_CONFIG, std::optional<std::string>("false"));
}

TEST_F(ConfigFileRead, unreadableFileLeavesTheSettings)
{
    // A directory with the file's name exists but cannot be read as text, so this takes the
    // failure path.
    fs::create_directories(root / "storage" / "config.cfg");
    bool done = false;
    Config::readLocalConfigFile(*storage, [&] { done = true; });
    ASSERT_TRUE(loop.runUntil([&] { return done; }));
    EXPECT_FALSE(Config::KEEP_DOWNLOADS);
    EXPECT_FALSE(Config::USE_S3_CONFIG.has_value());
}

} // namespace
