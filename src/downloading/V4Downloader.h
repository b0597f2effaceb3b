#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "platform/worker/WorkerModule.h"

namespace qv::platform {
class HttpClient;
class RunLoop;
class WorkerContext;
} // namespace qv::platform

namespace qv {

class BaseDownloader;
class EbookBackgroundDownloader;
class FileUpdateDownloader;
class LessonFilesDownloader;
class StickerDownloader;
class WallpaperDownloader;

// The downloader module's entry: turns command messages into calls on one
// downloader per content kind and their events into result messages. It
// runs in a background worker, or on the user-interface loop (in-thread
// mode) with calls in place of the channels; the messages are the same.
// Results are delivered in order, never within the call that produced them:
// in-thread one per 0 ms timer; from the worker, per-file reports in groups.
class V4Downloader : public platform::WorkerModule {
public:
    // Per-file reports from the worker reach the user-interface loop at most
    // once in this time, the ones in between together: about a frame, which
    // shows no more than that anyway. A report after a quiet spell goes at once.
    static constexpr int REPORT_GROUP_MS = 16;

    // The two host roots (each ending in "/", without a course folder), copied
    // in so that the worker's thread reads no shared settings.
    struct Roots {
        std::string content;
        std::string fallback;
    };

    // Worker mode: the worker calls onStart and onMessage.
    explicit V4Downloader(Roots roots);
    // In-thread mode, on the given loop; results go to resultCallback.
    V4Downloader(platform::RunLoop& loop, Roots roots);
    ~V4Downloader() override;

    void onStart(platform::WorkerContext& context) override;
    void onMessage(const Json& message) override;

    // One whole command message; an error while it is carried out is sent
    // back as WORKER_LOG in both modes.
    void processCommand(const Json& message);
    std::function<void(const Json&)> resultCallback;

    const std::string& getContentPath(bool fallback) const { return fallback ? _roots.fallback : _roots.content; }

private:
    void build();
    void run(const Json& message);
    void send(Json message);
    void deliverOne();
    void deliverQueued();
    void subscribe();
    void stopDownloads();
    void sendItem(std::string_view id, BaseDownloader& downloader);

    Roots _roots;
    bool _inThread = false;
    platform::RunLoop* _loop = nullptr;
    platform::WorkerContext* _context = nullptr;
    std::shared_ptr<platform::HttpClient> _http;
    std::deque<Json> _messageQueue;
    int _deliveryTimer = 0;
    bool _deliverySoon = false; // the armed timer is the 0 ms one
    int64_t _lastDelivery = INT64_MIN / 2;
    LifeToken _life;

    std::shared_ptr<LessonFilesDownloader> _lessonDownloader;
    std::shared_ptr<LessonFilesDownloader> _lessonFilesDownloader;
    std::shared_ptr<WallpaperDownloader> _wallpaperDownloader;
    std::shared_ptr<StickerDownloader> _stickerDownloader;
    std::shared_ptr<EbookBackgroundDownloader> _ebookDownloader;
    std::shared_ptr<FileUpdateDownloader> _fileUpdateDownloader;
    std::shared_ptr<FileUpdateDownloader> _congratsDownloader;
    BaseDownloader* _currentDownloader = nullptr;

    bool _lessonFilesProgress = false;
    bool _stickerProgress = false;
    bool _stickerItemErrors = false;
};

} // namespace qv
