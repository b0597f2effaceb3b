/*
 * Feeds queued download-status items to the downloads database one at a time. addToQueue appends
 * an item and calls nextQ, which finds the write by the item's type, marks the queue busy and
 * issues it; the success or failure event then reaches onOutcome, which frees the queue and calls
 * nextQ again. The application's instance compares its database with the seam's before taking
 * items, while an instance built directly keeps the one it was given.
 */
#include "model/sqlite/DownloadStatusUpdater.h"

#include <stdexcept>

#include "model/sqlite/DownloadStatusTypes.h"
#include "model/sqlite/DownloadsDatabase.h"
#include "testing/Debug.h"

namespace qv {

namespace {

// Not an owner: points at whichever instance is alive, however it was made.
DownloadStatusUpdater* gInstance = nullptr;
std::unique_ptr<DownloadStatusUpdater> gApplicationInstance;

} // namespace

Seam<IDownloadStatusDatabase>& DownloadStatusUpdater::databaseSeam()
{
    static Seam<IDownloadStatusDatabase> seam("model.downloadStatusDatabase");
    return seam;
}

DownloadStatusUpdater& DownloadStatusUpdater::getInstance()
{
    auto& instance = gApplicationInstance;
    if (!instance) {
        auto* source = databaseSeam().peek();
        instance = std::make_unique<DownloadStatusUpdater>(source ? source->downloadsDatabase() : nullptr);
        // Set after construction, so an instance made through the constructor alone does not
        // follow the seam.
        instance->_followsSeam = true;
    }
    return *instance;
}

void DownloadStatusUpdater::destroyInstance() { gApplicationInstance.reset(); }

DownloadStatusUpdater::DownloadStatusUpdater(std::shared_ptr<DownloadsDatabase> database)
    : _downloadsDatabase(std::move(database))
{
    // Thrown before gInstance is assigned; the destructor does not run for this half-built object,
    // so the first instance stays registered.
    if (gInstance)
        throw std::logic_error("DownloadStatusUpdater is a singleton: use getInstance()");
    gInstance = this;

    using T = DownloadStatusTypes;
    DownloadsDatabase* db = _downloadsDatabase.get();
    auto to = [this](void (DownloadsDatabase::*write)(const DownloadStatusItem&)) {
        // Reads _downloadsDatabase when the write is issued, so the map stays valid after
        // followSeam() swaps the database.
        return [this, write](const DownloadStatusItem& item) { (_downloadsDatabase.get()->*write)(item); };
    };
    _updateFunctionMap = {
        {std::string(T::ADD_LESSON), to(&DownloadsDatabase::addLessonOrQuiz)},
        {std::string(T::ADD_QUIZ), to(&DownloadsDatabase::addLessonOrQuiz)},
        {std::string(T::ADD_WALLPAPER), to(&DownloadsDatabase::addWallpaper)},
        {std::string(T::ADD_STICKER), to(&DownloadsDatabase::addSticker)},
        {std::string(T::LESSON_OR_QUIZ), to(&DownloadsDatabase::updateLessonOrQuizDownloaded)},
        {std::string(T::CONTENT_FILE), to(&DownloadsDatabase::updateContentFile)},
        {std::string(T::EBOOK), to(&DownloadsDatabase::updateEbookPagesDownloadedByFileName)},
        {std::string(T::STICKER), to(&DownloadsDatabase::updateStickerDownloaded)},
        {std::string(T::WALLPAPER), to(&DownloadsDatabase::updateWallpaperDownloaded)},
        {std::string(T::CONGRATS), to(&DownloadsDatabase::updateCongratsFile)},
    };
    (void)db;
    attach();
}

void DownloadStatusUpdater::attach()
{
    DownloadsDatabase* db = _downloadsDatabase.get();
    if (!db)
        return;
    using D = DownloadsDatabase;
    // Success and failure both lead to onOutcome(): a write whose outcome is not listened for here
    // would leave _busy set and the queue standing.
    for (auto name : {D::EVENT_ADD_LESSON, D::EVENT_ADD_LESSON_FAIL, D::EVENT_ADD_QUIZ, D::EVENT_ADD_QUIZ_FAIL,
             D::EVENT_ADD_STICKER, D::EVENT_ADD_STICKER_FAIL, D::EVENT_ADD_WALLPAPER, D::EVENT_ADD_WALLPAPER_FAIL,
             D::EVENT_UPDATE_CONTENT_FILE, D::EVENT_UPDATE_CONTENT_FILE_FAIL, D::EVENT_UPDATE_EBOOK_PAGES_DOWNLOADED,
             D::EVENT_UPDATE_EBOOK_PAGES_DOWNLOAD_FAIL, D::EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOADED,
             D::EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOAD_FAIL, D::EVENT_UPDATE_STICKER_DOWNLOADED,
             D::EVENT_UPDATE_STICKER_DOWNLOAD_FAIL, D::EVENT_UPDATE_WALLPAPER_DOWNLOADED,
             D::EVENT_UPDATE_WALLPAPER_DOWNLOAD_FAIL, D::EVENT_UPDATE_CONGRATS_FILE,
             D::EVENT_UPDATE_CONGRATS_FILE_FAIL})
        _databaseListeners.listen(*db, std::string(name), [this](platform::Event&) { onOutcome(); });
}

DownloadStatusUpdater::~DownloadStatusUpdater()
{
    // The listeners capture this, so they go before anything else.
    _databaseListeners.clear();
    if (gInstance == this)
        gInstance = nullptr;
}

void DownloadStatusUpdater::addToQueue(DownloadStatusItem item)
{
    _items.push_back(std::move(item));
    nextQ();
}

void DownloadStatusUpdater::nextQ()
{
    // A write refused at once reports within the call: the loop below goes on then.
    if (_inNextQ)
        return;
    _inNextQ = true;
    followSeam();
    // Items of an unknown kind are logged and passed over without a write.
    while (!_busy && !_items.empty()) {
        _currentItem = std::move(_items.front());
        _items.pop_front();
        auto write = _updateFunctionMap.find(_currentItem->type);
        // Without a database an item is dropped as well, not held for a later one.
        if (write == _updateFunctionMap.end() || !_downloadsDatabase) {
            Debug::msg("DownloadStatusUpdater> no write for item of kind '" + _currentItem->type + "'");
            _currentItem.reset();
            continue;
        }
        // Set before the call: a write refused at once reports inside it, and onOutcome() passes
        // over outcomes while _busy is false.
        _busy = true;
        write->second(*_currentItem);
    }
    _inNextQ = false;
}

void DownloadStatusUpdater::followSeam()
{
    if (!_followsSeam)
        return;
    auto* source = databaseSeam().peek();
    auto current = source ? source->downloadsDatabase() : nullptr;
    if (current == _downloadsDatabase)
        return;
    // A write still out belongs to a database that is no longer the model's.
    _databaseListeners.clear();
    _downloadsDatabase = std::move(current);
    // Forgets the write in flight alone; items still waiting stay queued and go to the new
    // database.
    _busy = false;
    _currentItem.reset();
    attach();
}

void DownloadStatusUpdater::onOutcome()
{
    // The same events can come from writes called on the database directly; with no queue write
    // out they are ignored.
    if (!_busy)
        return;
    _busy = false;
    _currentItem.reset();
    nextQ();
}

} // namespace qv
