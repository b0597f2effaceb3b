/*
 * Runs the download commands and reports their results, either inside a worker or on the caller's
 * own thread. A command enters through processCommand(), and run() hands it to the downloader for
 * its kind. The listeners set in subscribe() turn that downloader's events into messages for
 * send(). With a worker context, send() groups per-file reports to keep traffic low; without one,
 * each message reaches resultCallback from a timer. build() must have run before the first
 * command, since run() uses the downloaders without a test.
 */
#include "downloading/V4Downloader.h"

#include <stdexcept>

#include "downloading/EbookBackgroundDownloader.h"
#include "downloading/FileOperations.h"
#include "downloading/LessonFilesDownloader.h"
#include "downloading/QVWorkerMessage.h"
#include "downloading/StickerDownloader.h"
#include "downloading/WallpaperDownloader.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/worker/WorkerContext.h"

namespace qv {

using M = QVWorkerMessage;

namespace {

Json msg(std::string_view id) { return Json::array({std::string(id)}); }

// Gives a shared null for an argument that is not there, so callers test the type and need not
// check the length. It is static because a reference to it is returned.
const Json& arg(const Json& message, size_t index)
{
    static const Json none;
    return index < message.size() ? message[index] : none;
}

// Throws when the folder is absent, not a string or empty. The throw comes while the arguments are
// worked out, so prepareDownload() is not entered, and processCommand() turns it into a log
// message.
std::filesystem::path folderArg(const Json& message, size_t index)
{
    const Json& value = arg(message, index);
    if (!value.is_string() || value.get<std::string>().empty())
        throw std::invalid_argument("the storage folder is missing");
    return std::filesystem::path(value.get<std::string>());
}

// Only a JSON true counts: a missing argument, null, 1 or the string "true" all give false.
bool flagArg(const Json& message, size_t index)
{
    const Json& value = arg(message, index);
    return value.is_boolean() && value.get<bool>();
}

} // namespace

// For use in a worker: nothing is built yet, because the run loop arrives with the context in
// onStart().
V4Downloader::V4Downloader(Roots roots) : _roots(std::move(roots)) {}

// For use on the caller's thread: the loop is known, so the downloaders are built at once. No
// WORKER_READY is sent, and _context stays null, which is how send() tells the two modes apart.
V4Downloader::V4Downloader(platform::RunLoop& loop, Roots roots) : _roots(std::move(roots)), _inThread(true), _loop(&loop)
{
    build();
}

V4Downloader::~V4Downloader()
{
    // Comes first, so that a delivery timer still pending finds its watch expired and does not
    // touch this object.
    _life.end();
    // Transfers go before the client they run on.
    _lessonDownloader.reset();
    _lessonFilesDownloader.reset();
    _wallpaperDownloader.reset();
    _stickerDownloader.reset();
    _ebookDownloader.reset();
    _fileUpdateDownloader.reset();
    _congratsDownloader.reset();
    _http.reset();
}

void V4Downloader::onStart(platform::WorkerContext& context)
{
    _context = &context;
    _loop = &context.loop();
    build();
    // Sent only after build(), so whoever waits for it finds the downloaders in place.
    send(msg(M::WORKER_READY));
}

void V4Downloader::onMessage(const Json& message) { processCommand(message); }

void V4Downloader::build()
{
    // One client serves all seven downloaders. The pairs of one type, for lessons and for file
    // updates, are separate objects because each has its own batch and reports its end under its
    // own id.
    _http = std::make_shared<platform::HttpClient>(*_loop);
    _lessonDownloader = std::make_shared<LessonFilesDownloader>(_http, *_loop);
    _lessonFilesDownloader = std::make_shared<LessonFilesDownloader>(_http, *_loop);
    _wallpaperDownloader = std::make_shared<WallpaperDownloader>(_http, *_loop, _roots.content, _roots.fallback);
    _stickerDownloader = std::make_shared<StickerDownloader>(_http, *_loop, _roots.content, _roots.fallback);
    _ebookDownloader = std::make_shared<EbookBackgroundDownloader>(_http, *_loop);
    _fileUpdateDownloader = std::make_shared<FileUpdateDownloader>(_http, *_loop);
    _congratsDownloader = std::make_shared<FileUpdateDownloader>(_http, *_loop);
    // Runs once for each build; a second run on the same downloaders would send each result twice.
    subscribe();
}

void V4Downloader::processCommand(const Json& message)
{
    // Drops a message without a string id and gives no answer. The error report below relies on
    // this test when it reads message[0].
    if (!message.is_array() || message.empty() || !message[0].is_string())
        return;
    try {
        run(message);
    } catch (const std::exception& error) {
        // Caught in both modes: a bad command never reaches the sender's call.
        send(Json::array({std::string(M::WORKER_LOG), "", 0, "Error", message[0].get<std::string>() + ": " +
            error.what()}));
    }
}

void V4Downloader::run(const Json& message)
{
    const std::string id = message[0].get<std::string>();
    // Only prepares. The start event comes back as LESSON_DOWNLOAD_READY, and the transfer waits
    // for a separate LESSON_START_DOWNLOAD.
    if (id == M::LESSON_PREPARE_DOWNLOAD) {
        _currentDownloader = _lessonDownloader.get();
        _lessonDownloader->prepareDownload(arg(message, 1), folderArg(message, 2));
    } else if (id == M::LESSON_START_DOWNLOAD) {
        _lessonDownloader->startBatch();
    } else if (id == M::WALLPAPERS_START_DOWNLOAD) {
        _currentDownloader = _wallpaperDownloader.get();
        _wallpaperDownloader->prepareDownload(arg(message, 1), folderArg(message, 2), flagArg(message, 3));
        _wallpaperDownloader->start();
    } else if (id == M::STICKERS_START_DOWNLOAD) {
        _currentDownloader = _stickerDownloader.get();
        if (flagArg(message, 3)) {
            // Turned off again when the batch completes or is stopped, so a later sticker command
            // without the flag sends no percentages.
            _stickerProgress = true;
            _stickerItemErrors = true;
        }
        // The fallback flag is argument 4 here, as argument 3 asks for progress; for wallpapers
        // argument 3 is the fallback flag.
        _stickerDownloader->prepareDownload(arg(message, 1), folderArg(message, 2), flagArg(message, 4));
        _stickerDownloader->start();
    } else if (id == M::LESSON_BACKGROUND_DOWNLOAD) {
        // Without the flag the batch runs quietly: files are still reported one by one, but no
        // percentages are sent and the current downloader stays what it was.
        if (flagArg(message, 3)) {
            _currentDownloader = _lessonFilesDownloader.get();
            _lessonFilesProgress = true;
        }
        _lessonFilesDownloader->prepareDownload(arg(message, 1), folderArg(message, 2));
        _lessonFilesDownloader->startBatch();
    } else if (id == M::EBOOK_START_DOWNLOAD) {
        // The ebook, update and congratulation commands leave _currentDownloader alone, which is
        // why stopDownloads() names their downloaders itself.
        _ebookDownloader->prepareDownload(arg(message, 1), folderArg(message, 2));
        _ebookDownloader->start();
    } else if (id == M::LESSON_UPDATE_FILES) {
        _fileUpdateDownloader->prepareDownload(arg(message, 1), folderArg(message, 2));
        _fileUpdateDownloader->start();
    } else if (id == M::CONGRATS_START_DOWNLOAD) {
        _congratsDownloader->prepareDownload(arg(message, 1), folderArg(message, 2));
        _congratsDownloader->start();
    } else if (id == M::STOP_DOWNLOADS) {
        stopDownloads();
    }
}

void V4Downloader::stopDownloads()
{
    // Null until a command has set it. The downloader it points to is stopped a second time below,
    // so stop() has to bear being repeated.
    if (_currentDownloader)
        _currentDownloader->stop();
    _ebookDownloader->stop();
    _fileUpdateDownloader->stop();
    _congratsDownloader->stop();
    _lessonFilesDownloader->stop();
    _lessonDownloader->stop();
    // A stop is asked for when mobile data may not be used: wallpapers and
    // stickers stop too, whichever downloader was named last.
    _wallpaperDownloader->stop();
    _stickerDownloader->stop();
    _lessonFilesProgress = false;
    _stickerProgress = false;
    // Sent after the stop calls, and not held back for grouping: in a worker it takes the reports
    // queued before it along.
    send(msg(M::STOPPED_DOWNLOADS));
}

void V4Downloader::sendItem(std::string_view id, BaseDownloader& downloader)
{
    // An event without a current item sends nothing; otherwise the message is the id, the local
    // path and the etag.
    auto item = downloader.downloadedItem();
    if (!item)
        return;
    send(Json::array({std::string(id), item->locationLocal, item->etag}));
}

void V4Downloader::subscribe()
{
    using B = BaseDownloader;
    const std::string itemEnd(IBatchDownloader::EVENT_ITEM_DOWNLOAD_END);
    const std::string itemDownloaded(B::EVENT_ITEM_DOWNLOADED);
    const std::string completed(B::EVENT_DOWNLOAD_COMPLETED);
    const std::string started(B::EVENT_START_DOWNLOADING);

    // Turns the stored fraction into a percentage: 0.25 goes out as 25.0.
    auto percent = [](const LessonFilesDownloader& d) { return d.getItemsDownloadedPercentStored() * 100.0; };

    _lessonDownloader->addEventListener(itemEnd, [this](platform::Event&) {
        sendItem(M::LESSON_ITEM_DOWNLOADED, *_lessonDownloader);
    });
    _lessonDownloader->addEventListener(itemDownloaded, [this, percent](platform::Event&) {
        send(Json::array({std::string(M::DOWNLOAD_PROGRESS), percent(*_lessonDownloader)}));
    });
    _lessonDownloader->addEventListener(completed, [this](platform::Event&) {
        send(Json::array({std::string(M::LESSON_DOWNLOAD_COMPLETE), _lessonDownloader->failedItems()}));
    });
    _lessonDownloader->addEventListener(started,
        [this](platform::Event&) { send(msg(M::LESSON_DOWNLOAD_READY)); });

    _lessonFilesDownloader->addEventListener(itemEnd, [this](platform::Event&) {
        sendItem(M::LESSON_ITEM_DOWNLOADED, *_lessonFilesDownloader);
    });
    // The event comes for silent batches too; the flag decides whether anyone is told.
    _lessonFilesDownloader->addEventListener(itemDownloaded, [this, percent](platform::Event&) {
        if (_lessonFilesProgress)
            send(Json::array({std::string(M::DOWNLOAD_PROGRESS), percent(*_lessonFilesDownloader)}));
    });
    _lessonFilesDownloader->addEventListener(completed, [this](platform::Event&) {
        Json failed = _lessonFilesDownloader->failedItems();
        // Ends with the batch, so the next background batch sends percentages only if its own
        // command asks for them.
        _lessonFilesProgress = false;
        send(Json::array({std::string(M::LESSON_BACKGROUND_DOWNLOAD_READY), failed}));
        if (!failed.empty())
            send(Json::array({std::string(M::WORKER_LOG), "Failed:", failed}));
    });

    _wallpaperDownloader->addEventListener(itemEnd, [this](platform::Event&) {
        sendItem(M::WALLPAPER_ITEM_DOWNLOAD_COMPLETE, *_wallpaperDownloader);
    });
    // The end of the wallpapers is taken from EVENT_DONE, not from the completed event the other
    // downloaders use.
    _wallpaperDownloader->addEventListener(std::string(WallpaperDownloader::EVENT_DONE), [this](platform::Event&) {
        send(Json::array({std::string(M::WALLPAPERS_DOWNLOAD_COMPLETE), _wallpaperDownloader->failedItems()}));
    });

    _stickerDownloader->addEventListener(itemEnd, [this](platform::Event&) {
        sendItem(M::STICKER_ITEM_DOWNLOAD_COMPLETE, *_stickerDownloader);
    });
    _stickerDownloader->addEventListener(itemDownloaded, [this](platform::Event&) {
        if (_stickerProgress)
            send(Json::array({std::string(M::DOWNLOAD_PROGRESS),
                _stickerDownloader->getItemsDownloadedPercent() * 100.0}));
    });
    _stickerDownloader->addEventListener(std::string(IBatchDownloader::EVENT_ITEM_ERROR), [this](platform::Event&) {
        if (_stickerItemErrors)
            send(msg(M::INITIAL_DOWNLOAD_ERROR));
    });
    _stickerDownloader->addEventListener(completed, [this](platform::Event&) {
        _stickerProgress = false;
        send(Json::array({std::string(M::STICKER_DOWNLOAD_COMPLETE), _stickerDownloader->failedItems()}));
    });

    _ebookDownloader->addEventListener(itemEnd, [this](platform::Event&) {
        sendItem(M::EBOOK_ITEM_DOWNLOADED, *_ebookDownloader);
    });
    _ebookDownloader->addEventListener(completed, [this](platform::Event&) {
        send(Json::array({std::string(M::EBOOK_DOWNLOAD_COMPLETE), _ebookDownloader->failedItems()}));
    });

    _fileUpdateDownloader->addEventListener(itemEnd, [this](platform::Event&) {
        sendItem(M::LESSON_ITEM_DOWNLOADED, *_fileUpdateDownloader);
    });
    _fileUpdateDownloader->addEventListener(completed, [this](platform::Event&) {
        send(Json::array({std::string(M::LESSON_UPDATE_DOWNLOAD_COMPLETE), _fileUpdateDownloader->failedItems()}));
    });

    _congratsDownloader->addEventListener(itemEnd, [this](platform::Event&) {
        sendItem(M::CONGRATS_ITEM_DOWNLOADED, *_congratsDownloader);
    });
    // Without an answer to a failed video the chain would wait for ever.
    _congratsDownloader->addEventListener(completed, [this](platform::Event&) {
        // An empty list sends nothing here, as the item listener above reports the file that
        // arrived.
        Json failed = _congratsDownloader->failedItems();
        if (!failed.empty())
            send(Json::array({std::string(M::CONGRATS_DOWNLOAD_FAILED), failed}));
    });
}

void V4Downloader::send(Json message)
{
    // On the caller's thread each message gets its own zero-delay timer, and each timer delivers
    // one message, so order is kept and no result arrives inside the call that caused it.
    if (!_context) {
        _messageQueue.push_back(std::move(message));
        LifeToken::Watch alive = _life.watch();
        _loop->setTimeout(0, [this, alive] {
            if (!alive.expired())
                deliverOne();
        });
        return;
    }
    // A per-file report soon after the last delivery waits for the group;
    // any other result goes at once and takes the reports before it along,
    // in order.
    const std::string_view id = message[0].get_ref<const std::string&>();
    // Worked out before the move below, because id is a view of the string inside message and must
    // not be read afterwards.
    const bool perFile = id == M::LESSON_ITEM_DOWNLOADED || id == M::DOWNLOAD_PROGRESS;
    _messageQueue.push_back(std::move(message));
    // A timer is already set. A per-file report joins its group, and nothing can be sooner than a
    // timer with no wait; any other result replaces a waiting timer with an immediate one.
    if (_deliveryTimer) {
        if (perFile || _deliverySoon)
            return;
        _loop->clearTimer(_deliveryTimer);
    }
    // Say the group time is 100 and the last delivery was at 1000: a report at 1030 waits 70,
    // while one at 1200 gives -100, which becomes 0. After another kind of result _lastDelivery is
    // INT64_MIN / 2, far enough back to give 0, and halved so that the subtraction cannot
    // overflow.
    const int64_t wait = perFile ? std::max<int64_t>(0, _lastDelivery + REPORT_GROUP_MS - _loop->now()) : 0;
    _deliverySoon = wait == 0;
    LifeToken::Watch alive = _life.watch();
    _deliveryTimer = _loop->setTimeout(wait, [this, alive, perFile] {
        if (alive.expired())
            return;
        // Cleared before the delivery, so that a message sent from then on sets a new timer
        // instead of relying on this one.
        _deliveryTimer = 0;
        // Only per-file reports count: the first file of a batch shows at once.
        _lastDelivery = perFile ? _loop->now() : INT64_MIN / 2;
        deliverQueued();
    });
}

void V4Downloader::deliverQueued()
{
    // A single message goes out bare, so receivers must handle both plain results and a RESULTS
    // group. The queue is not empty here, since the timer is set only after a message is queued.
    if (_messageQueue.size() == 1) {
        deliverOne();
        return;
    }
    // Three queued messages make an array of four: the id, then the messages in order.
    Json group = Json::array({std::string(M::RESULTS)});
    for (auto& message : _messageQueue)
        group.push_back(std::move(message));
    _messageQueue.clear();
    _context->send(group);
}

void V4Downloader::deliverOne()
{
    if (_messageQueue.empty())
        return;
    // Taken off the queue before it is handed over, so a callback that sends again does not meet
    // it twice. With neither a context nor a callback the message is dropped.
    Json message = std::move(_messageQueue.front());
    _messageQueue.pop_front();
    if (_context)
        _context->send(message);
    else if (resultCallback)
        resultCallback(message);
}

} // namespace qv
