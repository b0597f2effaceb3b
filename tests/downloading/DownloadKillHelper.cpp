// A stand-in for the application in the kill test: opens the device's
// databases, lists which of the given lesson files are not yet recorded as
// downloaded, fetches them through the download worker and records each one
// as it is stored, as the application does. One line on stdout per step;
// the test kills it with SIGKILL at any of them.
//
//   download-kill-helper STORAGE_DIR CONTENT_ROOT FILE...

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "constants/Config.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/DownloadingModule.h"
#include "downloading/LessonDownloadParser.h"
#include "model/ModelModule.h"
#include "model/ModelServices.h"
#include "model/QVModel.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "model/submodels/CourseConfigData.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/storage/Storage.h"
#include "model/submodels/StudentSubscriptionData.h"

using namespace qv;

namespace {

// The flush after each line matters because stdout to a pipe is buffered, and SIGKILL would
// discard whatever had not been written out.
void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

// Exits with 0 when every file was stored or none was needed, 1 when the database did not open or
// the time ran out, 2 for wrong arguments and 3 when some files failed.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: download-kill-helper STORAGE_DIR CONTENT_ROOT FILE...\n", stderr);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::vector<std::string> files(argv + 3, argv + argc);
    platform::RunLoop loop;
    auto storage = std::make_shared<platform::Storage>(
        platform::StorageFolders{root / "package", root / "storage", root / "cache"});
    platform::Storage::setInstance(storage);
    Config::COURSE_ID = "PC";
    Config::CONTENT_HOST_ROOT = argv[2];
    ModelModule::registerWith(QVModel::services());
    DownloadingModule::registerWith(QVModel::services());

    // Stays 1 unless finish() sets it, so the timeout below only has to quit the loop to report
    // failure.
    int exitCode = 1;
    loop.setTimeout(120000, [&] {
        say("gave up");
        loop.quit();
    });
    auto model = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
    model->init();
    if (!loop.runUntil([] { return QVModel::databaseReady(); }, 10000)) {
        say("no database");
        return 1;
    }
    auto manager = std::make_shared<DownloadThreadManager>(model.get());
    LessonDownloadParser parser(model.get());
    Json list = Json::array();
    // Keeps the loop running until the queued status writes are done, or the wait runs out, and
    // only then quits, so that a normal end does not drop records.
    auto finish = [&](int code) {
        auto& queue = DownloadStatusUpdater::getInstance();
        loop.runUntil([&] { return !queue.busy() && queue.waiting() == 0; }, 10000);
        exitCode = code;
        loop.quit();
    };
    manager->addEventListener(std::string(DownloadThreadManager::EVENT_LESSON_FILE_DOWNLOADED), [&](platform::Event&) {
        // The record is requested before the line is printed, so whoever reads "stored" knows that
        // this call was already made.
        CourseConfigData::getInstance()->addOrUpdateLessonFileInfo(manager->downloadedItem(), manager->etag(), 1);
        say("stored " + manager->downloadedItem());
    });
    manager->addEventListener(std::string(DownloadThreadManager::EVENT_LESSON_BACKGROUND_DOWNLOAD_READY),
        [&](platform::Event&) {
            say("done failed=" + std::to_string(manager->failedLessonFiles().size()));
            finish(manager->failedLessonFiles().empty() ? 0 : 3);
        });
    parser.updateDownloadedInfo([&] {
        std::set<std::string> have(parser.downloadedFiles().begin(), parser.downloadedFiles().end());
        for (const auto& f : files)
            if (!have.count(f))
                list.push_back({{"locationLocal", f}, {"locationOnline", Config::getContentPath(false) + f}});
        say("todo " + std::to_string(list.size()));
        if (list.empty()) {
            say("done failed=0");
            finish(0);
            return;
        }
        // The listener below takes a copy of send, since this local is gone when the ready event
        // fires; the list and manager it refers to live in main.
        auto send = [&] { manager->backgroundDownload(list); };
        if (manager->isReady())
            send();
        else
            manager->addEventListener(std::string(DownloadThreadManager::EVENT_READY), [send](platform::Event&) { send(); });
    });
    loop.run();
    // The manager was given a bare pointer to the model, so the worker is closed and the manager
    // released before the model goes.
    manager->closeWorker();
    manager.reset();
    model.reset();
    return exitCode;
}
