// The sample course's whole content fetched on loopback, from the course
// server and from a bare server that answers each GET from memory: through
// the download worker (the thread manager's background lesson command, files
// one after another as the worker stores them), and by plain libcurl in one
// thread. The ratio of the two times against one server is the figure; the
// bare server leaves the client's own costs in view.
// Both write every file to a fresh folder; the server's per-file tags are
// worked out once before either runs, so neither pays for them. The CPU
// column is the whole process's: the worker's transfers run on its thread.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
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

// HTTP/1.1 GET with keep-alive, one connection at a time, the files held in
// memory; the query is ignored.
class BareServer {
public:
    explicit BareServer(const fs::path& content)
    {
        for (const auto& e : fs::recursive_directory_iterator(content))
            if (e.is_regular_file()) {
                std::ifstream in(e.path(), std::ios::binary);
                std::ostringstream body;
                body << in.rdbuf();
                _files["/content/" + fs::relative(e.path(), content).string()] = body.str();
            }
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_listener, 16) != 0)
            throw std::runtime_error("bare server: cannot listen");
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        _thread = std::thread([this] { serve(); });
        _thread.detach(); // lives as long as the process
    }
    const std::string& url() const { return _url; }

private:
    void serve()
    {
        while (true) {
            int connection = ::accept(_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            std::thread([this, connection] { answer(connection); }).detach();
        }
    }
    void answer(int connection)
    {
        std::string pending;
        char buffer[16384];
        while (true) {
            size_t end;
            while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
                ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    ::close(connection);
                    return;
                }
                pending.append(buffer, static_cast<size_t>(n));
            }
            std::string head = pending.substr(0, end);
            pending.erase(0, end + 4);
            size_t space = head.find(' ');
            std::string target = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
            target = target.substr(0, target.find('?'));
            auto it = _files.find(target);
            std::string reply;
            if (it == _files.end())
                reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            else
                reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                        std::to_string(it->second.size()) + "\r\n\r\n" + it->second;
            std::string_view rest = reply;
            while (!rest.empty()) {
                ssize_t n = ::send(connection, rest.data(), rest.size(), MSG_NOSIGNAL);
                if (n <= 0) {
                    ::close(connection);
                    return;
                }
                rest.remove_prefix(static_cast<size_t>(n));
            }
        }
    }

    std::map<std::string, std::string> _files;
    int _listener = -1;
    std::string _url;
    std::thread _thread;
};

struct Course {
    std::unique_ptr<qv::testing::SampleServer> server;
    std::unique_ptr<BareServer> bare;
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
        c.bare = std::make_unique<BareServer>(c.server->dir() / "content");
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

// The argument picks the server: 0 the course server, 1 the bare one.
std::string contentRoot(const Course& c, int64_t server)
{
    return (server == 0 ? c.server->url() : c.bare->url()) + "/content/";
}

void BM_DownloadWorker(benchmark::State& state)
{
    auto& c = course();
    platform::RunLoop loop;
    Config::COURSE_ID = "PC";
    const std::string root = contentRoot(c, state.range(0));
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
    const std::string root = contentRoot(c, state.range(0));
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

// Each side beside its baseline, per server; run with repetitions and
// --benchmark_enable_random_interleaving to mix them.
#define QV_DOWNLOAD_BENCH(fn, server)                                                                        \
    BENCHMARK(fn)->ArgName("bare")->Arg(server)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0)
QV_DOWNLOAD_BENCH(BM_DownloadWorker, 0);
QV_DOWNLOAD_BENCH(BM_PlainCurl, 0);
QV_DOWNLOAD_BENCH(BM_DownloadWorker, 1);
QV_DOWNLOAD_BENCH(BM_PlainCurl, 1);
