// The downloader module behind the thread manager, in the background worker
// and on the loop itself, against the course server's content host on
// loopback: what is stored, what each failure leaves behind, and that every
// batch ends.

#include <gtest/gtest.h>

#include <chrono>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "OpenPieces.h"
#include "LoopSettle.h"
#include "../model/SampleServer.h"
#include "ServerOptions.h"
#include "constants/Config.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/FileOperations.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

using TM = DownloadThreadManager;

// mkdtemp fills in the X's and creates the folder in one step, so two runs do not share one. The
// caller has to remove it.
fs::path makeTempDir(const std::string& stem)
{
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    // Opening truncates a file that is already there, and the unnamed stream closes at the end of
    // the statement, so the next reader finds all the bytes.
    std::ofstream(p, std::ios::binary) << bytes;
}

using qv::testing::piecesOpenIn;

// Every file below root, relative, dot files (left-over pieces) included.
std::set<std::string> filesBelow(const fs::path& root)
{
    std::set<std::string> out;
    // A missing root gives an empty set, where the iterator would throw. Links to folders are not
    // followed, but a link to a regular file counts as a file.
    if (!fs::exists(root))
        return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            out.insert(fs::relative(e.path(), root).string());
    return out;
}

// A body big enough to arrive in several pieces.
std::string bodyOf(const std::string& name, size_t size = 50000)
{
    std::string body;
    // Adds whole repetitions, so the body may be slightly longer than size: "ok" with 50000 gives
    // 16667 times "ok;", 50001 bytes. The same arguments give the same bytes, which lets a test
    // build the expected body again.
    while (body.size() < size)
        body += name + ";";
    return body;
}

// Runs its tests once for each manager mode on a temporary device folder. A test that needs the
// host fills served first, then calls startServer(), which writes those bodies out and points the
// Config roots at them, and then makeManager(), which adds the listeners before a download command
// is sent. The listeners only record into events, items and percents. The test turns the loop with
// settle() until the closing event is heard and then compares these records with the files on
// disk.
class DownloadWorker : public ::testing::TestWithParam<TM::Mode> {
protected:
    void SetUp() override
    {
        Debug::clearBuffer();
        dir = makeTempDir("qv-dlworker");
        storage = std::make_shared<platform::Storage>(
            platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"});
        platform::Storage::setInstance(storage);
        // These values are static and shared by all tests of the process, so they are kept here
        // and put back in TearDown().
        _content = Config::CONTENT_HOST_ROOT;
        _fallback = Config::FALLBACK_CONTENT_HOST_ROOT;
        _course = Config::COURSE_ID;
        _timeout = FileOperations::TRANSFER_TIMEOUT_MS;
        // The tests serve lesson files under PC/, so the course id has to agree with that folder.
        Config::COURSE_ID = "PC";
    }
    void TearDown() override
    {
        // The manager goes while the storage, the loop and the server it works with still exist.
        // The loop is then turned for a moment with a condition that cannot become true, so that
        // results already on their way are dealt with before the settings change back.
        manager.reset();
        server.reset();
        settle([] { return false; }, 20);
        Config::CONTENT_HOST_ROOT = _content;
        Config::FALLBACK_CONTENT_HOST_ROOT = _fallback;
        Config::COURSE_ID = _course;
        FileOperations::TRANSFER_TIMEOUT_MS = _timeout;
        platform::Storage::setInstance(nullptr);
        storage.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void startServer(courseserver::ServerOptions options = {})
    {
        server = std::make_unique<qv::testing::SampleServer>("qv-dlserver", options);
        // The bodies can be written only once the server object exists, since its folder is asked
        // from it. A test must therefore fill served before this call.
        for (const auto& [path, body] : served)
            writeFile(server->dir() / "content" / path, body);
        // Both roots lead to the same server, so the main and the fallback host cannot give
        // different answers, and no address built from them leaves the test.
        Config::CONTENT_HOST_ROOT = server->url() + "/content";
        Config::FALLBACK_CONTENT_HOST_ROOT = server->url() + "/content";
    }

    void makeManager()
    {
        manager = std::make_shared<TM>(nullptr, GetParam());
        for (std::string_view name : {TM::EVENT_READY, TM::EVENT_UPDATE, TM::EVENT_LESSON_FILE_DOWNLOADED,
                 TM::EVENT_ITEM_DOWNLOADED, TM::EVENT_LESSON_BACKGROUND_DOWNLOAD_READY, TM::EVENT_WALLPAPERS_DONE,
                 TM::EVENT_STICKERS_DONE, TM::EVENT_EBOOK_DOWNLOADED, TM::EVENT_INITIAL_DOWNLOAD_ERROR,
                 TM::EVENT_DOWNLOADS_STOPPED, TM::EVENT_CONGRATS_FAILED, std::string_view("EVENT_START_DOWNLOADING"),
                 std::string_view("EVENT_DOWNLOAD_COMPLETED"), TM::EVENT_LESSON_FILES_UPDATE_COMPLETE,
                 TM::EVENT_LESSON_UPDATES_DONE})
            manager->addEventListener(std::string(name), [this, name = std::string(name)](platform::Event&) {
                events.push_back(name);
                // The manager offers only the current item, ETag and percentage, so they are read
                // while the event is handled. After the batch the earlier ones could not be read
                // back.
                if (name == TM::EVENT_LESSON_FILE_DOWNLOADED || name == TM::EVENT_ITEM_DOWNLOADED)
                    items.emplace_back(manager->downloadedItem(), manager->etag());
                if (name == TM::EVENT_UPDATE)
                    percents.push_back(manager->currentDownloadPercent());
            });
        // A command sent before the worker is ready makes the manager run on the loop instead, as
        // aCommandBeforeTheWorkerIsReadyRunsOnTheLoopAndReadyIsToldOnce shows. Without this wait
        // the worker mode could pass without its worker being used.
        if (GetParam() == TM::Mode::Worker) {
            ASSERT_TRUE(settle([&] { return manager->isReady(); }, 20000)) << "the worker never became ready";
        }
    }

    bool settle(const std::function<bool()>& pred, int64_t maxMs = 20000)
    {
        return qv::testing::settle(loop, pred, maxMs);
    }

    bool heard(const std::string& name) const { return std::count(events.begin(), events.end(), name) > 0; }
    int count(const std::string& name) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    // One file's record in a download list. Without an online address it is the configured content
    // path followed by the local path, so a test that uses the server must call this after
    // startServer(), which sets the root.
    Json entry(const std::string& path, const std::string& online = "") const
    {
        return {{"locationLocal", path},
            {"locationOnline", online.empty() ? Config::getContentPath(false) + path : online},
            {"categoryName", "Question Sound"}, {"itemIndex", 1}, {"itemCount", 1}};
    }

    fs::path stored(const std::string& path) const { return dir / "storage" / path; }

    // Members are destroyed in reverse order, so the clock, the loop and the storage declared
    // above the manager outlive it.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    fs::path dir;
    std::shared_ptr<platform::Storage> storage;
    std::unique_ptr<qv::testing::SampleServer> server;
    std::shared_ptr<TM> manager;
    std::map<std::string, std::string> served;
    std::vector<std::string> events;
    std::vector<std::pair<std::string, std::string>> items;
    std::vector<double> percents;

private:
    std::string _content, _fallback, _course;
    int64_t _timeout = 0;
};

} // namespace

TEST_P(DownloadWorker, anOnDemandLessonStoresItsFilesWithEtagsAndListsTheMissingOne)
{
    const std::vector<std::string> files = {"lesson001/audio/QV.PC.L001.P01.mp3", "lesson001/audio/QV.PC.L001.P02.mp3",
        "lesson001/QV.PC.L001.N.swf"};
    for (const auto& f : files)
        served["PC/" + f] = bodyOf(f);
    startServer();
    makeManager();
    Json list = Json::array();
    for (const auto& f : files)
        list.push_back(entry(f));
    // The missing file goes in second of four, so the two files after it show that a failure does
    // not end the batch.
    list.insert(list.begin() + 1, entry("lesson001/QV.PC.L001.P09.swf"));
    // An on-demand batch takes two steps: this call is answered by EVENT_START_DOWNLOADING, and
    // the transfers wait for lessonStart().
    manager->prepareDownload(list);
    EXPECT_FALSE(heard("EVENT_START_DOWNLOADING")) << "results never arrive within the sending call";
    ASSERT_TRUE(settle([&] { return heard("EVENT_START_DOWNLOADING"); }));
    EXPECT_FALSE(fs::exists(stored(files[0]))) << "nothing is fetched before the start";
    manager->lessonStart();
    ASSERT_TRUE(settle([&] { return heard("EVENT_DOWNLOAD_COMPLETED"); }));

    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(items[i].first, files[i]);
        EXPECT_FALSE(items[i].second.empty()) << "the server's ETag, quotes removed";
        EXPECT_EQ(items[i].second.find('"'), std::string::npos);
        EXPECT_EQ(readFile(stored(files[i])), served["PC/" + files[i]]);
    }
    // Four entries make 25 per cent each. Three files are stored and the last value is 75, so the
    // missing file adds no share.
    EXPECT_EQ(percents, (std::vector<double>{25, 50, 75}));
    ASSERT_EQ(manager->failedLessonFiles().size(), 1u);
    EXPECT_EQ(manager->failedLessonFiles()[0]["httpStatus"], 404);
    EXPECT_EQ(manager->failedLessonFiles()[0]["locationLocal"], "lesson001/QV.PC.L001.P09.swf");
    // The body of the 404 answer must not have been stored as if it were the movie.
    EXPECT_EQ(filesBelow(dir / "storage").count("lesson001/QV.PC.L001.P09.swf"), 0u);
}

// A failure of the transfer leaves the good copy at the target as it was,
// no piece of the new one, nothing outside the storage folder, and the batch
// still ends with the file in its failed list.
struct FaultCase {
    const char* name;
    courseserver::ServerOptions options;
    // Zero leaves the transfer time-out as it is.
    int64_t timeoutMs;
    // Sends the request to port 1 of this machine, where no server is expected, instead of to the
    // test's host.
    bool refusedHost;
    // The httpStatus expected in the failed list; -1 is for a transfer that broke off rather than
    // being turned down by a status.
    int status;
};

TEST_P(DownloadWorker, everyFaultEndsTheBatchAndKeepsTheGoodCopy)
{
    const std::string path = "lesson002/QV.PC.L002.swf";
    const std::string goodCopy = "the copy that worked yesterday";
    // Lets a row of the table name just the options in which it differs from the defaults.
    auto opts = [](std::function<void(courseserver::ServerOptions&)> f) {
        courseserver::ServerOptions o;
        f(o);
        return o;
    };
    // In the timeout row the server waits 1500 ms against a limit of 300 ms, so the client is the
    // one that gives up. The redirect row expects 302 itself, so a redirect counts as a failure
    // and is not followed.
    const std::vector<FaultCase> cases = {
        {"refused", {}, 0, true, -1},
        {"timeout", opts([](auto& o) { o.delayMs = 1500; }), 300, false, -1},
        {"cut", opts([](auto& o) { o.cutContent = true; }), 0, false, -1},
        {"status503", opts([](auto& o) { o.contentStatus = 503; }), 0, false, 503},
        {"status302", opts([](auto& o) { o.contentStatus = 302; }), 0, false, 302},
        {"status404", opts([](auto& o) { o.contentStatus = 404; }), 0, false, 404},
    };
    served["PC/" + path] = bodyOf("new lesson", 200000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The server takes its options when it is made, so each case needs a new one, and the
        // manager of the case before goes first.
        manager.reset();
        server.reset();
        startServer(c.options);
        if (c.timeoutMs)
            FileOperations::TRANSFER_TIMEOUT_MS = c.timeoutMs;
        // Written anew for each case, so that a copy damaged in one case cannot spoil the next.
        writeFile(stored(path), goodCopy);
        makeManager();
        std::string online = c.refusedHost ? "http://127.0.0.1:1/content/PC/" + path : "";
        manager->backgroundDownload(Json::array({entry(path, online)}));
        ASSERT_TRUE(settle([&] { return heard(std::string(TM::EVENT_LESSON_BACKGROUND_DOWNLOAD_READY)); }));
        ASSERT_EQ(manager->failedLessonFiles().size(), 1u);
        EXPECT_EQ(manager->failedLessonFiles()[0]["httpStatus"], c.status);
        EXPECT_FALSE(heard(std::string(TM::EVENT_LESSON_FILE_DOWNLOADED)));
        EXPECT_EQ(readFile(stored(path)), goodCopy);
        EXPECT_EQ(filesBelow(dir / "storage"), (std::set<std::string>{path})) << "no piece left behind";
        // Only one row sets a limit of its own. Without this line its 300 ms would also hold for
        // the rows after it.
        FileOperations::TRANSFER_TIMEOUT_MS = 120000;
    }
}

TEST_P(DownloadWorker, hostileNamesWriteNothingOutsideTheirFolder)
{
    // The host keeps these files under sticker, while the device stores them under stickers, as
    // the last check of the folder shows.
    served["sticker/ok.gif"] = bodyOf("ok");
    startServer();
    // From the stickers folder, the name ../qv_PC with the extension db leads to exactly this
    // file. Its content tells whether it was overwritten.
    writeFile(dir / "storage" / "qv_PC.db", "database");
    makeManager();
    manager->downloadStickers(Json::array({{{"name", "ok"}, {"ext", "gif"}}, {{"name", "../qv_PC"}, {"ext", "db"}},
        {{"name", "../../outside"}, {"ext", "gif"}}, {{"name", "/etc/x"}, {"ext", "gif"}}}));
    ASSERT_TRUE(settle([&] { return heard(std::string(TM::EVENT_STICKERS_DONE)); }));
    EXPECT_EQ(manager->failedStickerFiles().size(), 3u);
    // The host does not have these files, so a request would have ended in 404. The -1 shows that
    // the names were refused without such an answer.
    for (const auto& f : manager->failedStickerFiles())
        EXPECT_EQ(f["httpStatus"], -1);
    EXPECT_EQ(readFile(dir / "storage" / "qv_PC.db"), "database");
    EXPECT_FALSE(fs::exists(dir / "outside.gif"));
    EXPECT_EQ(filesBelow(dir / "storage"), (std::set<std::string>{"qv_PC.db", "stickers/ok.gif"}));

    events.clear();
    // Three ways out of the storage folder: a climb at the start, a climb after a valid folder,
    // and an absolute path. Both climbs would end at escape.swf beside the storage folder.
    manager->updateLessonFiles(Json::array({entry("../escape.swf"), entry("lesson001/../../escape.swf"),
        entry((dir / "absolute.swf").string())}));
    ASSERT_TRUE(settle([&] { return heard(std::string(TM::EVENT_LESSON_FILES_UPDATE_COMPLETE)); }));
    EXPECT_EQ(manager->failedLessonFiles().size(), 3u);
    EXPECT_FALSE(fs::exists(dir / "escape.swf"));
    EXPECT_FALSE(fs::exists(dir / "absolute.swf"));
}

// Links planted in the storage folder: one in a folder's place is refused,
// one in a file's place is replaced by the download; neither is written through.
TEST_P(DownloadWorker, plantedLinksLeadNoWriteOutsideTheFolder)
{
    const std::vector<std::string> files = {"lesson001/QV.PC.L001.swf", "lesson002/QV.PC.L002.swf",
        "lesson001/QV.PC.L001.N.swf"};
    for (const auto& f : files)
        served["PC/" + f] = bodyOf(f, 2000);
    startServer();
    const fs::path outside = dir / "outside";
    writeFile(outside / "secret.swf", "outside");
    fs::create_directories(stored("lesson001"));
    // This link has a real target, so a write through it would change secret.swf.
    fs::create_symlink(outside / "secret.swf", stored(files[0]));
    // Here the lesson folder itself is the link, so any file stored below it would land outside.
    // This is the one entry that must fail.
    fs::create_directory_symlink(outside, stored("lesson002"));
    // Dangling: a write through it would make its target.
    fs::create_symlink(outside / "made.swf", stored(files[2]));
    makeManager();
    Json list = Json::array();
    for (const auto& f : files)
        list.push_back(entry(f));
    manager->backgroundDownload(list);
    ASSERT_TRUE(settle([&] { return heard(std::string(TM::EVENT_LESSON_BACKGROUND_DOWNLOAD_READY)); }));
    ASSERT_EQ(manager->failedLessonFiles().size(), 1u);
    EXPECT_EQ(manager->failedLessonFiles()[0]["locationLocal"], files[1]);
    for (const auto& f : {files[0], files[2]}) {
        // Reading follows a link, so the comparison of the bytes alone could not tell a stored
        // file from a link to one. is_symlink looks at the entry itself.
        EXPECT_FALSE(fs::is_symlink(stored(f))) << f;
        EXPECT_EQ(readFile(stored(f)), served["PC/" + f]) << f;
    }
    // The missing made.swf proves that the dangling link was not written through.
    EXPECT_EQ(filesBelow(outside), (std::set<std::string>{"secret.swf"}));
    EXPECT_EQ(readFile(outside / "secret.swf"), "outside");
}

TEST_P(DownloadWorker, initialStickersReportEachStartEachFailureAndTheEnd)
{
    served["sticker/a.gif"] = bodyOf("a");
    served["sticker/c.gif"] = bodyOf("c");
    startServer();
    makeManager();
    manager->downloadStickers(
        Json::array({{{"name", "a"}, {"ext", "gif"}}, {{"name", "b"}, {"ext", "gif"}}, {{"name", "c"}, {"ext", "gif"}}}),
        true);
    ASSERT_TRUE(settle([&] { return heard(std::string(TM::EVENT_STICKERS_DONE)); }));
    // Three stickers are begun, so three updates; a and c are stored, so two items; b is not on
    // the host, so one error.
    EXPECT_EQ(count(std::string(TM::EVENT_UPDATE)), 3);
    EXPECT_EQ(count(std::string(TM::EVENT_ITEM_DOWNLOADED)), 2);
    EXPECT_EQ(count(std::string(TM::EVENT_INITIAL_DOWNLOAD_ERROR)), 1);
    ASSERT_EQ(manager->failedStickerFiles().size(), 1u);
    EXPECT_EQ(manager->failedStickerFiles()[0]["httpStatus"], 404);
    std::set<std::string> names;
    // Stickers are reported by name without folder and extension. The set leaves their order open,
    // which is not the subject here.
    for (const auto& [name, etag] : items)
        names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"a", "c"}));
}

TEST_P(DownloadWorker, aStopEndsTheBatchWithoutItsEndAndLeavesNoPiece)
{
    const std::string path = "lesson003/QV.PC.L003.swf";
    served["PC/" + path] = bodyOf("slow", 400000);
    courseserver::ServerOptions slow;
    // The server is slowed so that the stop reaches a transfer that is still running.
    slow.trickleMs = 20;
    startServer(slow);
    makeManager();
    manager->prepareDownload(Json::array({entry(path)}));
    ASSERT_TRUE(settle([&] { return heard("EVENT_START_DOWNLOADING"); }));
    manager->lessonStart();
    // Under way: some of the file is in its piece, which has no name yet.
    ASSERT_TRUE(settle([&] { return piecesOpenIn(dir / "storage" / "lesson003") == 1; }));
    EXPECT_TRUE(filesBelow(dir / "storage").empty());
    manager->stop();
    ASSERT_TRUE(settle([&] { return heard(std::string(TM::EVENT_DOWNLOADS_STOPPED)); }));
    // The condition is never true, so this waits out the 300 ms. A completion sent late, after the
    // stop was answered, would be caught by the next check.
    settle([] { return false; }, 300);
    EXPECT_FALSE(heard("EVENT_DOWNLOAD_COMPLETED"));
    EXPECT_TRUE(filesBelow(dir / "storage").empty());
    // An open piece has no name and does not show in filesBelow, so it is counted separately.
    EXPECT_EQ(piecesOpenIn(dir / "storage" / "lesson003"), 0u);
}

TEST_P(DownloadWorker, aFailedCongratulationVideoIsReported)
{
    startServer();
    makeManager();
    // The host serves nothing in this test, so the request has to fail. Congratulation videos have
    // their own event and their own failed list.
    manager->downloadCongrats(Json::array({entry("congrats/QV.PC.FCA.mp4", Config::getCongratsContentPath() +
        "QV.PC.FCA.mp4")}));
    ASSERT_TRUE(settle([&] { return heard(std::string(TM::EVENT_CONGRATS_FAILED)); }));
    EXPECT_EQ(manager->failedCongratsFiles().size(), 1u);
}

TEST_P(DownloadWorker, emptyListsEndAtOnceWithinTheCall)
{
    makeManager();
    // The loop is not turned between these commands and the checks below, so the end events must
    // be sent inside the calls themselves.
    manager->downloadWallpapers(Json::array());
    manager->downloadStickers(Json::array());
    manager->updateLessonFiles(Json::array());
    EXPECT_TRUE(heard(std::string(TM::EVENT_WALLPAPERS_DONE)));
    EXPECT_TRUE(heard(std::string(TM::EVENT_STICKERS_DONE)));
    EXPECT_TRUE(heard(std::string(TM::EVENT_LESSON_UPDATES_DONE)));
    // A stop with nothing running is still answered.
    manager->stop();
    ASSERT_TRUE(settle([&] { return heard(std::string(TM::EVENT_DOWNLOADS_STOPPED)); }));
}

// The generator gives readable endings, as in
// BothModes/DownloadWorker.emptyListsEndAtOnceWithinTheCall/worker; GoogleTest would otherwise
// number the modes 0 and 1.
INSTANTIATE_TEST_SUITE_P(BothModes, DownloadWorker, ::testing::Values(TM::Mode::Worker, TM::Mode::InThread),
    [](const auto& info) { return info.param == TM::Mode::Worker ? "worker" : "inThread"; });

TEST(DownloadThreadManager, aCommandBeforeTheWorkerIsReadyRunsOnTheLoopAndReadyIsToldOnce)
{
    auto clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    auto dir = makeTempDir("qv-dlready");
    auto storage = std::make_shared<platform::Storage>(
        platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"});
    platform::Storage::setInstance(storage);
    {
        // The inner scope ends the manager before the storage instance and the folder are taken
        // away below.
        TM manager(nullptr, TM::Mode::Worker);
        int ready = 0;
        manager.addEventListener(std::string(TM::EVENT_READY), [&](platform::Event&) { ++ready; });
        bool done = false;
        manager.addEventListener(std::string(TM::EVENT_DOWNLOADS_STOPPED), [&](platform::Event&) { done = true; });
        // The loop has not been turned since the manager was made, so no word from the worker can
        // have been handled. The manager switches to the local worker and announces itself ready
        // within this call.
        manager.stop();
        EXPECT_TRUE(manager.usesLocalWorker());
        EXPECT_EQ(ready, 1);
        // Moves the manual clock past the worker's time limit. A timer still acting after the
        // switch would announce ready a second time.
        loop.advance(TM::WORKER_TIMEOUT_MS + 10);
        EXPECT_TRUE(loop.runUntil([&] { return done; }, 2000));
        EXPECT_EQ(ready, 1) << "the time-out does nothing after the fallback";
        // Closing, a stop after closing, and a second closing must all be accepted.
        manager.closeWorker();
        manager.stop();
        manager.closeWorker();
    }
    platform::Storage::setInstance(nullptr);
    std::filesystem::remove_all(dir);
}

TEST(DownloadThreadManager, itemNamesAreTheSecondSegmentWithoutItsLastExtension)
{
    // The name has a dot of its own: a cut at the first dot instead of the last would give DN here
    // and QV in the next case.
    EXPECT_EQ(TM::itemName("wallpaperimages/DN.T.jpg"), "DN.T");
    EXPECT_EQ(TM::itemName("congrats/QV.PC.FCA.mp4"), "QV.PC.FCA");
    EXPECT_EQ(TM::itemName("stickers/DN1.gif"), "DN1");
}

// Many small files: each is reported once, in the batch's order, with its
// ETag and a growing share, all before the batch's end; from the worker the
// reports come in groups, not a wake of this loop per file.
TEST_P(DownloadWorker, aBackgroundBatchReportsEachFileInOrderBeforeItsEnd)
{
    std::vector<std::string> files;
    for (int i = 1; i <= 30; ++i) {
        // The remainder spreads the files over three folders: 1 gives lesson002/QV.PC.L101.swf and
        // 3 gives lesson001/QV.PC.L103.swf. The batch is therefore not in sorted order, and a
        // report in path order would be noticed.
        files.push_back("lesson00" + std::to_string(i % 3 + 1) + "/QV.PC.L" + std::to_string(100 + i) + ".swf");
        served["PC/" + files.back()] = bodyOf(files.back());
    }
    startServer();
    makeManager();
    Json list = Json::array();
    for (const auto& f : files)
        list.push_back(entry(f));
    // Counted from here so that the wakes of the worker's start do not enter into the result.
    const uint64_t postsBefore = loop.postCount();
    const auto started = std::chrono::steady_clock::now();
    manager->backgroundDownload(list, true);
    ASSERT_TRUE(settle([&] { return heard(std::string(TM::EVENT_LESSON_BACKGROUND_DOWNLOAD_READY)); }));
    const uint64_t posts = loop.postCount() - postsBefore;
    const auto tookMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();

    ASSERT_EQ(items.size(), files.size()) << manager->failedLessonFiles().dump();
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(items[i].first, files[i]);
        EXPECT_FALSE(items[i].second.empty()) << files[i];
        EXPECT_EQ(readFile(stored(files[i])), bodyOf(files[i]));
    }
    EXPECT_EQ(events.back(), TM::EVENT_LESSON_BACKGROUND_DOWNLOAD_READY) << "no file is reported after the end";
    // One percentage for each file, not falling, with 100 at the last. Equal neighbours would
    // pass.
    ASSERT_EQ(percents.size(), files.size());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_DOUBLE_EQ(percents.back(), 100.0);
    EXPECT_TRUE(manager->failedLessonFiles().empty());
    if (GetParam() == TM::Mode::Worker) {
        // A report waits at most a frame for the next: on a machine slower
        // than a file a frame there is one group a file, otherwise fewer
        // groups than frames the batch took (and the first and last alone).
        const uint64_t frames = static_cast<uint64_t>(tookMs) / 16 + 3;
        // Thirty files in 160 ms may cause at most 13 wakes, since 160 / 16 + 3 is 13. From 464 ms
        // on, the number of files sets the limit, 32.
        EXPECT_LE(posts, std::min<uint64_t>(files.size() + 2, frames))
            << posts << " wakes of the user-interface loop for " << files.size() << " files in " << tookMs << " ms";
    }
}
