// The sample course's whole content fetched from the course server on
// loopback: through the download worker (the thread manager's background
// lesson command, files one after another as the worker stores them), and by
// plain libcurl in one thread. The ratio of the two times is the figure.
// Both write every file to a fresh folder; the server's per-file tags are
// worked out once before either runs, so neither pays for them. The CPU
// column is the whole process's: the worker's transfers run on its thread.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/model/SampleServer.h"
#include "SampleContent.h"
#include "constants/Config.h"
#include "downloading/DownloadThreadManager.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/storage/Storage.h"

namespace fs = std::filesystem;
using namespace qv;

namespace {

struct Course {
    std::unique_ptr<qv::testing::SampleServer> server;
    std::vector<std::string> files; // relative to content/
    uintmax_t bytes = 0;
};

Course& course()
{
    static Course c = [] {
        Course c;
        c.server = std::make_unique<qv::testing::SampleServer>("qv-dlbench");
        courseserver::SampleContent::write(c.server->dir() / "content");
        for (const auto& e : fs::recursive_directory_iterator(c.server->dir() / "content"))
            if (e.is_regular_file()) {
                c.files.push_back(fs::relative(e.path(), c.server->dir() / "content").string());
                c.bytes += e.file_size();
            }
        // The server tags a file the first time it is asked for it.
        CURL* easy = curl_easy_init();
        for (const auto& f : c.files) {
            curl_easy_setopt(easy, CURLOPT_URL, (c.server->url() + "/content/" + f).c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) {
                return size * count;
            });
            curl_easy_perform(easy);
        }
        curl_easy_cleanup(easy);
        return c;
    }();
    return c;
}

fs::path freshFolder()
{
    std::string pattern = (fs::temp_directory_path() / "qv-dlbench-device-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void BM_DownloadWorker(benchmark::State& state)
{
    auto& c = course();
    platform::RunLoop loop;
    Config::COURSE_ID = "PC";
    const std::string root = c.server->url() + "/content/";
    for (auto _ : state) {
        state.PauseTiming();
        fs::path device = freshFolder();
        auto storage = std::make_shared<platform::Storage>(
            platform::StorageFolders{device / "package", device / "storage", device / "cache"});
        platform::Storage::setInstance(storage);
        auto manager = std::make_shared<DownloadThreadManager>(nullptr);
        loop.runUntil([&] { return manager->isReady(); }, 20000);
        Json items = Json::array();
        for (const auto& f : c.files)
            items.push_back({{"locationLocal", f}, {"locationOnline", root + f}});
        bool done = false;
        manager->addEventListener(std::string(DownloadThreadManager::EVENT_LESSON_BACKGROUND_DOWNLOAD_READY),
            [&](platform::Event&) { done = true; });
        state.ResumeTiming();
        manager->backgroundDownload(items);
        loop.runUntil([&] { return done; }, 120000);
        state.PauseTiming();
        if (!manager->failedLessonFiles().empty())
            state.SkipWithError("files failed");
        manager->closeWorker();
        manager.reset();
        platform::Storage::setInstance(nullptr);
        storage.reset();
        fs::remove_all(device);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
    state.counters["files"] = static_cast<double>(c.files.size());
}

size_t writeToFile(char* data, size_t size, size_t count, void* file)
{
    return std::fwrite(data, size, count, static_cast<FILE*>(file));
}

void BM_PlainCurl(benchmark::State& state)
{
    auto& c = course();
    const std::string root = c.server->url() + "/content/";
    for (auto _ : state) {
        state.PauseTiming();
        fs::path device = freshFolder();
        state.ResumeTiming();
        CURL* easy = curl_easy_init();
        for (const auto& f : c.files) {
            fs::path target = device / f;
            fs::create_directories(target.parent_path());
            FILE* out = std::fopen(target.c_str(), "wb");
            curl_easy_setopt(easy, CURLOPT_URL, (root + f).c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeToFile);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, out);
            if (curl_easy_perform(easy) != CURLE_OK)
                state.SkipWithError("a transfer failed");
            std::fclose(out);
        }
        curl_easy_cleanup(easy);
        state.PauseTiming();
        fs::remove_all(device);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
    state.counters["files"] = static_cast<double>(c.files.size());
}

} // namespace

BENCHMARK(BM_DownloadWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);
BENCHMARK(BM_PlainCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);
