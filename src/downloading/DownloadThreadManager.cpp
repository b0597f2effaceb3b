/*
 * Turns download requests into JSON arrays, a command id followed by its arguments, and turns the
 * arrays that come back into stored values and events. Requests meet in sendCommand, which picks
 * the worker or the in-thread downloader; the answers of both meet in resultProcess. A result's
 * values are stored before its event is dispatched, so listeners can read the getters from inside
 * the event. Closing is final: sendCommand drops whatever comes after it.
 */
#include "downloading/DownloadThreadManager.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "constants/Config.h"
#include "downloading/QVWorkerMessage.h"
#include "downloading/V4Downloader.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "platform/events/Event.h"
#include "platform/storage/Storage.h"
#include "platform/worker/BackgroundWorker.h"
#include "testing/Debug.h"

namespace qv {

using M = QVWorkerMessage;

namespace {

// One failed item with a boolean true under "deviceFull" is enough; other types under that key are
// passed over. An empty list gives false.
bool anyDeviceFull(const Json& failed)
{
    for (const auto& item : failed)
        if (item.is_object() && item.contains("deviceFull") && item["deviceFull"].is_boolean() &&
            item["deviceFull"].get<bool>())
            return true;
    return false;
}

std::string command(std::string_view id) { return std::string(id); }

} // namespace

// Old pieces are cleared before the worker starts. A std::logic_error from the clean-up is
// swallowed, so it cannot keep the manager from being built.
DownloadThreadManager::DownloadThreadManager(QVModel* model, Mode mode)
    : _model(model), _contentRoot(Config::getContentPath(false, false)), _fallbackRoot(Config::getContentPath(true, false))
{
    try {
        if (int removed = removeStalePieces(platform::Storage::instance().root(platform::Storage::Folder::Storage)))
            Debug::msg("removed " + std::to_string(removed) + " pieces of unfinished downloads");
    } catch (const std::logic_error&) {
    }
    if (mode == Mode::Worker)
        startWorker();
}

int DownloadThreadManager::removeStalePieces(const std::filesystem::path& folder)
{
    // The dots on both sides matter: process 47 looks for ".47." and so does not take a piece of
    // process 4711 for its own.
    const std::string own = "." + std::to_string(::getpid()) + ".";
    int removed = 0;
    std::error_code ec;
    auto it = std::filesystem::recursive_directory_iterator(folder,
        std::filesystem::directory_options::skip_permission_denied, ec);
    if (ec)
        return 0;
    // Paths are collected first and removed after the walk, so that the folder does not change
    // under the iterator. If the walk breaks off with an error, the pieces found so far are still
    // removed.
    std::vector<std::filesystem::path> pieces;
    for (auto end = std::filesystem::recursive_directory_iterator(); it != end; it.increment(ec)) {
        if (ec)
            break;
        const std::string name = it->path().filename().string();
        // The leading dot and ".part" make six characters, so a longer name has at least one
        // character between them: ".x.part" qualifies, "..part" does not.
        const bool piece = name.size() > 6 && name.front() == '.' && name.compare(name.size() - 5, 5, ".part") == 0;
        if (piece && it->is_regular_file(ec) && name.find(own) == std::string::npos)
            pieces.push_back(it->path());
    }
    for (const auto& p : pieces)
        if (std::filesystem::remove(p, ec))
            ++removed;
    return removed;
}

DownloadThreadManager::~DownloadThreadManager()
{
    // The life token ends first, so that callbacks still holding a watch do nothing; the listeners
    // go before terminate, so that no event of the ending worker reaches a half-destroyed manager.
    _life.end();
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _workerTimeoutTimer)
        loop->clearTimer(_workerTimeoutTimer);
    _workerListeners.clear();
    if (_worker)
        _worker->terminate();
    _worker.reset();
    _localWorker.reset();
}

void DownloadThreadManager::startWorker()
{
    // The roots are copied into the factory, which therefore needs nothing of this object when it
    // runs.
    V4Downloader::Roots roots{_contentRoot, _fallbackRoot};
    try {
        _worker = std::make_shared<platform::BackgroundWorker>(
            [roots] { return std::make_unique<V4Downloader>(roots); });
    } catch (const std::exception& error) {
        // Without a worker no timer is set either; _isReady is still false, so the first command
        // builds the in-thread downloader.
        Debug::msg(std::string("ERROR CREATING WORKER: ") + error.what());
        _worker.reset();
        return;
    }
    _workerListeners.listen(*_worker, platform::BackgroundWorker::EVENT_MESSAGE, [this](platform::Event& e) {
        if (auto* ve = dynamic_cast<platform::ValueEvent*>(&e))
            if (const Json* message = ve->valueAs<Json>())
                resultProcess(*message);
    });
    // The flag follows the worker's state, so once the worker leaves Running the next command goes
    // to the in-thread downloader.
    _workerListeners.listen(*_worker, platform::BackgroundWorker::EVENT_STATE, [this](platform::Event& e) {
        if (auto* ve = dynamic_cast<platform::ValueEvent*>(&e))
            if (const auto* state = ve->valueAs<platform::WorkerState>())
                _isRunning = *state == platform::WorkerState::Running;
    });
    _workerListeners.listen(*_worker, platform::BackgroundWorker::EVENT_ERROR, [](platform::Event& e) {
        if (auto* ve = dynamic_cast<platform::ValueEvent*>(&e))
            if (const auto* text = ve->valueAs<std::string>())
                Debug::msg("WORKER ERROR: " + *text);
    });
    // Started only after the listeners are in place, so that the ready message and early errors
    // are heard.
    _worker->start();
    Debug::msg(" - Initialized worker: V4Downloader");
    if (auto* loop = platform::RunLoop::currentOrNull()) {
        LifeToken::Watch alive = _life.watch();
        // Gives the worker WORKER_TIMEOUT_MS to report ready, by default 20 seconds. Where there
        // is no run loop there is no timer, and the switch waits for the first command.
        _workerTimeoutTimer = loop->setTimeout(WORKER_TIMEOUT_MS, [this, alive] {
            if (alive.expired())
                return;
            _workerTimeoutTimer = 0;
            if (!_isReady)
                createLocalWorker();
        });
    }
}

std::string DownloadThreadManager::storagePath() const
{
    return platform::Storage::instance().root(platform::Storage::Folder::Storage).string();
}

bool DownloadThreadManager::useFallback() const { return _model && _model->useS3(); }

// A command never waits for the worker: one sent before the ready message replaces the worker with
// the in-thread downloader at once. EVENT_READY is then dispatched before the command is handed
// over, and a listener that closes the manager on it leaves neither target, so the command is
// dropped.
void DownloadThreadManager::sendCommand(Json message)
{
    if (_closed)
        return;
    if (!(_isReady && _isRunning))
        createLocalWorker();
    if (_worker) {
        _worker->postMessage(message);
    } else if (_localWorker) {
        _localWorker->processCommand(message);
    }
}

// Does nothing when the in-thread downloader exists or the manager is closed. The worker is shut
// down first, so that two downloaders do not serve the same commands.
void DownloadThreadManager::createLocalWorker()
{
    if (_localWorker || _closed)
        return;
    closeMultiThreadWorker();
    _localWorker = std::make_unique<V4Downloader>(platform::RunLoop::current(),
        V4Downloader::Roots{_contentRoot, _fallbackRoot});
    LifeToken::Watch alive = _life.watch();
    _localWorker->resultCallback = [this, alive](const Json& message) {
        if (!alive.expired())
            resultProcess(message);
    };
    // Both flags are set before the event, so a listener that sends a command from EVENT_READY
    // goes straight to the new downloader.
    _isRunning = true;
    _isReady = true;
    Debug::msg(" LOCAL WORKER CREATED  isRunning: true isReady: true");
    dispatch(std::string(EVENT_READY));
}

// Clearing the listeners first means that results still on their way from the worker are not
// processed. The stop command is posted only to a worker that is ready and running; terminate is
// called in either case.
void DownloadThreadManager::closeMultiThreadWorker()
{
    _workerListeners.clear();
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _workerTimeoutTimer)
        loop->clearTimer(_workerTimeoutTimer);
    _workerTimeoutTimer = 0;
    if (_worker) {
        if (_isReady && _isRunning)
            _worker->postMessage(Json::array({command(M::STOP_DOWNLOADS)}));
        _worker->terminate();
    }
    _worker.reset();
}

// _closed also blocks createLocalWorker, so no later command can bring a downloader back. Further
// calls do nothing.
void DownloadThreadManager::closeWorker()
{
    if (_closed)
        return;
    closeMultiThreadWorker();
    _localWorker.reset();
    _closed = true;
}

void DownloadThreadManager::prepareDownload(const Json& items)
{
    sendCommand(Json::array({command(M::LESSON_PREPARE_DOWNLOAD), items, storagePath(), useFallback()}));
}

void DownloadThreadManager::lessonStart() { sendCommand(Json::array({command(M::LESSON_START_DOWNLOAD)})); }

void DownloadThreadManager::downloadWallpapers(const Json& wallpapers)
{
    Debug::msg("downloadWallpapers; worker: " + std::string(_worker ? "worker" : "no worker") + " items: " +
               std::to_string(wallpapers.size()));
    // An empty list sends no command: the failed list is cleared and the done event is dispatched
    // before this call returns, so the caller must already be listening.
    if (wallpapers.empty()) {
        _failedWallpaperFiles = Json::array();
        dispatch(std::string(EVENT_WALLPAPERS_DONE));
        return;
    }
    sendCommand(Json::array({command(M::WALLPAPERS_START_DOWNLOAD), wallpapers, storagePath(), useFallback()}));
}

void DownloadThreadManager::downloadDefaultWallpaper()
{
    std::string name(Config::DEFAULT_WALLPAPER);
    std::string ext(Config::WALLPAPER_EXT);
    // Two items are requested, the wallpaper itself and the one with ".T" added to its name.
    // Unlike in downloadWallpapers, no fallback argument is sent.
    Json items = Json::array({{{"name", name}, {"ext", ext}}, {{"name", name + ".T"}, {"ext", ext}}});
    sendCommand(Json::array({command(M::WALLPAPERS_START_DOWNLOAD), items, storagePath()}));
}

void DownloadThreadManager::downloadStickers(const Json& stickers, bool initial)
{
    Debug::msg("downloadStickers; worker: " + std::string(_worker ? "worker" : "no worker") + " items: " +
               std::to_string(stickers.size()));
    if (stickers.empty()) {
        _failedStickerFiles = Json::array();
        dispatch(std::string(EVENT_STICKERS_DONE));
        return;
    }
    // Arguments are known by position: here initial comes before the fallback flag, while
    // wallpapers have the fallback flag in that place.
    sendCommand(Json::array({command(M::STICKERS_START_DOWNLOAD), stickers, storagePath(), initial, useFallback()}));
}

// An initial download starts its progress at 0; otherwise the last value stays until the next
// progress message. The fallback choice is the caller's here and does not come from the model.
void DownloadThreadManager::backgroundDownload(const Json& items, bool initial, bool fallback)
{
    if (initial)
        _currentDownloadPercent = 0;
    sendCommand(Json::array({command(M::LESSON_BACKGROUND_DOWNLOAD), items, storagePath(), initial, fallback}));
}

void DownloadThreadManager::updateLessonFiles(const Json& items)
{
    Debug::msg("updateLessonFiles; worker: " + std::string(_worker ? "worker" : "no worker") + " items: " +
               std::to_string(items.size()));
    // With nothing to update the event is EVENT_LESSON_UPDATES_DONE, not the
    // EVENT_LESSON_FILES_UPDATE_COMPLETE that ends a real batch, and the failed list is left as it
    // was.
    if (items.empty()) {
        dispatch(std::string(EVENT_LESSON_UPDATES_DONE));
        return;
    }
    sendCommand(Json::array({command(M::LESSON_UPDATE_FILES), items, storagePath()}));
}

void DownloadThreadManager::downloadEbook(const Json& items)
{
    sendCommand(Json::array({command(M::EBOOK_START_DOWNLOAD), items, storagePath()}));
}

void DownloadThreadManager::downloadCongrats(const Json& items, bool flag)
{
    sendCommand(Json::array({command(M::CONGRATS_START_DOWNLOAD), items, storagePath(), flag}));
}

// The stop is confirmed by a later result message, which is passed on as EVENT_DOWNLOADS_STOPPED.
void DownloadThreadManager::stop() { sendCommand(Json::array({command(M::STOP_DOWNLOADS)})); }

// Takes the segment after the first slash and cuts it at its last dot: "a/12.png" gives "12", and
// "a/b/c.png" gives "b". Without a slash the whole text is the segment, so "x.y.png" gives "x.y".
std::string DownloadThreadManager::itemName(const std::string& location)
{
    size_t slash = location.find('/');
    std::string segment = slash == std::string::npos ? location : location.substr(slash + 1);
    size_t next = segment.find('/');
    if (next != std::string::npos)
        segment = segment.substr(0, next);
    size_t dot = segment.rfind('.');
    if (dot != std::string::npos)
        segment = segment.substr(0, dot);
    return segment;
}

// Messages that are not an array starting with a text id are ignored, as are unknown ids. In the
// branches that send an event the dispatch comes last, because a listener may destroy this object;
// keep member access before it.
void DownloadThreadManager::resultProcess(const Json& message)
{
    if (!message.is_array() || message.empty() || !message[0].is_string())
        return;
    const std::string& id = message[0].get_ref<const std::string&>();
    if (id == M::RESULTS) {
        // Each result of the group as if it had come alone; a listener may end this manager.
        LifeToken::Watch alive = _life.watch();
        for (size_t i = 1; i < message.size() && !alive.expired(); ++i)
            resultProcess(message[i]);
        return;
    }
    // The arguments follow the id; they are read in place, not copied.
    struct Args {
        const Json& message;
        size_t size() const { return message.size() - 1; }
        bool empty() const { return size() == 0; }
        const Json& operator[](size_t i) const { return message[i + 1]; }
    } args{message};
    // A missing or wrongly typed argument becomes an empty list, so the failed lists are always
    // arrays.
    auto listArg = [&](const Args& a, size_t i) { return i < a.size() && a[i].is_array() ? a[i] : Json::array(); };

    auto text = [&](size_t i) {
        return i < args.size() && args[i].is_string() ? args[i].get<std::string>() : std::string();
    };
    // Every message that ends a batch carries its failed files first.
    static const std::string_view batchEnds[] = {M::LESSON_DOWNLOAD_COMPLETE, M::LESSON_BACKGROUND_DOWNLOAD_READY,
        M::LESSON_UPDATE_DOWNLOAD_COMPLETE, M::WALLPAPERS_DOWNLOAD_COMPLETE, M::STICKER_DOWNLOAD_COMPLETE,
        M::EBOOK_DOWNLOAD_COMPLETE, M::CONGRATS_DOWNLOAD_FAILED};
    // Set before the branches below dispatch, so that a listener can ask deviceFull() while
    // handling the end of the batch. A batch without such a failure clears the flag again.
    if (std::find(std::begin(batchEnds), std::end(batchEnds), id) != std::end(batchEnds))
        _deviceFull = anyDeviceFull(listArg(args, 0));

    if (id == M::WORKER_READY) {
        Debug::msg("WORKER process : " + id);
        // The timeout is cancelled here; the worker has answered and must not be replaced.
        if (auto* loop = platform::RunLoop::currentOrNull(); loop && _workerTimeoutTimer)
            loop->clearTimer(_workerTimeoutTimer);
        _workerTimeoutTimer = 0;
        _isReady = true;
        _isRunning = true;
        dispatch(std::string(EVENT_READY));
    } else if (id == M::LESSON_DOWNLOAD_READY) {
        dispatch(std::string(M::BaseDownloader_EVENT_START_DOWNLOADING));
    } else if (id == M::DOWNLOAD_PROGRESS) {
        // A message without a number keeps the old percentage, but the update event is sent all
        // the same.
        if (!args.empty() && args[0].is_number())
            _currentDownloadPercent = args[0].get<double>();
        dispatch(std::string(EVENT_UPDATE));
    } else if (id == M::LESSON_DOWNLOAD_COMPLETE) {
        _failedLessonFiles = listArg(args, 0);
        dispatch(std::string(M::BaseDownloader_EVENT_DOWNLOAD_COMPLETED));
    } else if (id == M::LESSON_BACKGROUND_DOWNLOAD_READY) {
        _failedLessonFiles = listArg(args, 0);
        dispatch(std::string(EVENT_LESSON_BACKGROUND_DOWNLOAD_READY));
    } else if (id == M::LESSON_UPDATE_DOWNLOAD_COMPLETE) {
        _failedLessonFiles = listArg(args, 0);
        dispatch(std::string(EVENT_LESSON_FILES_UPDATE_COMPLETE));
    } else if (id == M::WALLPAPERS_DOWNLOAD_COMPLETE) {
        _failedWallpaperFiles = listArg(args, 0);
        dispatch(std::string(EVENT_WALLPAPERS_DONE));
    } else if (id == M::STICKER_DOWNLOAD_COMPLETE) {
        _failedStickerFiles = listArg(args, 0);
        dispatch(std::string(EVENT_STICKERS_DONE));
    } else if (id == M::EBOOK_DOWNLOAD_COMPLETE) {
        _failedEbookFiles = listArg(args, 0);
        dispatch(std::string(EVENT_EBOOK_DOWNLOADED));
    } else if (id == M::CONGRATS_DOWNLOAD_FAILED) {
        _failedCongratsFiles = listArg(args, 0);
        dispatch(std::string(EVENT_CONGRATS_FAILED));
    } else if (id == M::STICKER_ITEM_DOWNLOAD_COMPLETE || id == M::WALLPAPER_ITEM_DOWNLOAD_COMPLETE ||
               id == M::EBOOK_ITEM_DOWNLOADED || id == M::CONGRATS_ITEM_DOWNLOADED) {
        // The location comes first and the etag second; the location is reduced to a bare name by
        // itemName.
        _etag = text(1);
        _downloadedItem = itemName(text(0));
        dispatch(std::string(EVENT_ITEM_DOWNLOADED));
    } else if (id == M::LESSON_ITEM_DOWNLOADED) {
        // Both arguments are required, otherwise no event is sent. The location is kept whole
        // here, without itemName.
        if (args.size() < 2)
            return;
        _downloadedItem = text(0);
        _etag = text(1);
        dispatch(std::string(EVENT_LESSON_FILE_DOWNLOADED));
    } else if (id == M::INITIAL_DOWNLOAD_ERROR) {
        dispatch(std::string(EVENT_INITIAL_DOWNLOAD_ERROR));
    } else if (id == M::WORKER_LOG) {
        std::string line;
        // Texts are joined as they are and other values as JSON, so "a" and 3 give "a | 3".
        for (size_t i = 0; i < args.size(); ++i)
            line += (i ? " | " : "") + (args[i].is_string() ? args[i].get<std::string>() : args[i].dump());
        Debug::msg("WORKER LOG ---- : ");
        Debug::msg(line);
    } else if (id == M::STOPPED_DOWNLOADS) {
        dispatch(std::string(EVENT_DOWNLOADS_STOPPED));
    }
}

} // namespace qv
