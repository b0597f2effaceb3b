/*
 * Keeps a course's lessons, quizzes, wallpapers, stickers, sounds and textbook pages in memory,
 * joined with their download states. A load reads records from one SQLite database and states from
 * another; whichever answer comes last starts the merge, and pages not stored yet are generated
 * and written before the caller is told. Later state changes go to the records in memory and to a
 * write queue. Lookups use maps from names or LTI parts to vector positions, so a map has to be
 * filled and cleared with its vector. An ETag check walks its tables one at a time and marks
 * changed files with -1.
 */
#include "model/submodels/CourseConfigData.h"

#include <algorithm>

#include "constants/Config.h"
#include "constants/SystemConfig.h"
#include "model/Communications.h"
#include "model/ICommunicationsModel.h"
#include "model/data/BuddyListItem.h"
#include "model/data/EbookPageConfig.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/NumberText.h"
#include "model/data/StickerConfig.h"
#include "model/data/TableData.h"
#include "model/data/WallpaperConfig.h"
#include "model/sqlite/BatchQueryNames.h"
#include "model/sqlite/DownloadStatusTypes.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "model/sqlite/DownloadsDatabase.h"
#include "model/sqlite/LocalDatabase.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "platform/core/RunLoop.h"
#include "testing/Debug.h"
#include "utils/LTIUtils.h"
#include "utils/Later.h"
#include "utils/QVString.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

using T = DownloadStatusTypes;

// Returned by reference so that getInstance and destroyInstance change the same pointer. The
// static is created on the first call.
std::shared_ptr<CourseConfigData>& holder()
{
    static std::shared_ptr<CourseConfigData> instance;
    return instance;
}

using platform::SqlRows;

// The rows of the result at that position, read as one table; none when it has none.
const SqlRows& rowsOf(const std::vector<platform::SqlResult>& results, size_t index)
{
    // Static because a reference to it is returned; a local would be gone by the time the caller
    // reads it.
    static const SqlRows none;
    if (index < results.size() && results[index].table)
        return *results[index].table;
    return none;
}

// Reads a member as text whatever its stored type: strings unchanged, numbers formatted. A missing
// key, a null, a boolean or a nested value gives an empty string, so callers cannot tell these
// from empty text.
std::string textOf(const Json& row, const char* key)
{
    if (!row.is_object() || !row.contains(key))
        return "";
    const Json& v = row[key];
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number())
        return NumberText::format(v.get<double>());
    return "";
}

// Accepts a number or a number written as text, both through the same double to int32 conversion.
// Anything else reads as 0.
std::int32_t intOf(const Json& row, const char* key)
{
    if (!row.is_object() || !row.contains(key))
        return 0;
    const Json& v = row[key];
    if (v.is_number())
        return NumberText::toInt32(v.get<double>());
    if (v.is_string())
        return NumberText::toInt32(NumberText::parse(v.get_ref<const std::string&>()));
    return 0;
}

// The same readings of one cell of a stored row.
std::string textOf(const SqlRows& rows, size_t row, const char* key)
{
    auto column = rows.column(key);
    // Both an unknown column and a row beyond the end count as empty, so position 0 of an empty
    // result may be asked for.
    if (!column || row >= rows.rowCount())
        return "";
    const platform::SqlValue& v = rows.at(row, *column);
    if (const auto* text = std::get_if<std::string>(&v))
        return *text;
    // Integers pass through double, which is exact only up to 2^53; larger values can lose their
    // last digits.
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return NumberText::format(static_cast<double>(*i));
    if (const auto* d = std::get_if<double>(&v))
        return NumberText::format(*d);
    return "";
}

std::int32_t intOf(const SqlRows& rows, size_t row, const char* key)
{
    auto column = rows.column(key);
    // A missing column or row gives 0, which the callers cannot tell from a stored 0.
    if (!column || row >= rows.rowCount())
        return 0;
    const platform::SqlValue& v = rows.at(row, *column);
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return NumberText::toInt32(static_cast<double>(*i));
    if (const auto* d = std::get_if<double>(&v))
        return NumberText::toInt32(*d);
    if (const auto* text = std::get_if<std::string>(&v))
        return NumberText::toInt32(NumberText::parse(*text));
    return 0;
}

// The part of an LTI is the key of the lesson, quiz and page owner maps. An LTI without one gives
// the empty string.
std::string partOf(std::string_view lti) { return LTIUtils::getLessonIDFromfLTI(lti).value_or(""); }

std::string twoDigits(int n) { return QVString::zeroPad(n, 2); }

// The number that the leading hexadecimal digits write; 0 when there are none.
std::uint32_t leadingHex(const std::optional<std::string>& text)
{
    std::uint32_t value = 0;
    if (!text)
        return 0;
    // Stops at the first character that is no hexadecimal digit: "12G4" gives 0x12, which is 18,
    // and "#ff0000" gives 0. More than eight digits wrap in 32 bits and keep the last eight.
    for (char c : *text) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F')   ? c - 'A' + 10
                                       : -1;
        if (d < 0)
            break;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return value;
}

// The title must hold a value, since it is dereferenced unchecked; both callers test for a
// non-empty title first.
std::string decodedTitle(const std::optional<std::string>& title)
{
    return QVString::cleanDecode(*title);
}

} // namespace

// Creates the store on first use, and again on the first call after destroyInstance. The
// congratulations file gets its configured name here, so it has a path even before a status row is
// read.
std::shared_ptr<CourseConfigData> CourseConfigData::getInstance()
{
    auto& instance = holder();
    if (!instance) {
        instance.reset(new CourseConfigData());
        instance->_congrats.filepath = Config::congratsFileName();
    }
    return instance;
}

// Drops only the shared reference. Whoever still holds the pointer keeps the old object alive,
// while the next getInstance makes a new one.
void CourseConfigData::destroyInstance() { holder().reset(); }

CourseConfigData::~CourseConfigData()
{
    // Ended first, so that pending database and network callbacks which test their watch see it
    // expired. The listeners go next, because their handlers hold a plain this.
    _life.end();
    _dbListeners.clear();
}

// ---- Loading

void CourseConfigData::loadAndNotify(Callback callback)
{
    // Stored before anything can fail, as finishLoad takes it from here on the early exit too.
    // There is one slot, so a second load replaces the callback of one still running.
    _loadCallback = std::move(callback);
    setHasData(false);
    _lessons.clear();
    _quizzes.clear();
    _wallpapers.clear();
    _buddies.clear();
    _sounds.clear();
    _stickers.clear();
    _pages.clear();
    _pagesByOwner.clear();
    _pageByName.clear();
    // Decides in onDownloadStates whether pages are generated; it turns true only when the
    // downloads database returns page rows.
    _pagesEstablished = false;
    if (!_localDB || !_downloadsDB) {
        Debug::msg("CourseConfigData: load without its databases");
        finishLoad(false);
        return;
    }
    // Has to come before the queries below, whose answers arrive as events.
    registerHandlers();
    // The download states come from the other file, on its own thread: they
    // are read meanwhile and applied once the records are.
    _recordsRead = false;
    // An empty optional means that no answer has come yet. Without the reset, states left from an
    // earlier load would be merged with the new records.
    _downloadStates.reset();
    _downloadStatesFailed = false;
    _downloadsDB->getCourseConfigData();
    // The schema callback can run after this object is gone, so it tests the watch before touching
    // any member.
    auto alive = _life.watch();
    _localDB->getSchema([this, alive] {
        if (!alive.expired())
            _localDB->verifyConfigTables();
    });
}

void CourseConfigData::registerHandlers()
{
    // Loads and queries both call this method; listening twice would run the handlers twice for
    // one event.
    if (_handlersRegistered)
        return;
    _handlersRegistered = true;
    using L = LocalDatabase;
    using D = DownloadsDatabase;
    // Wraps a handler that needs no event object, and keeps the registration in _dbListeners,
    // which the destructor clears.
    auto on = [this](platform::EventDispatcher& db, std::string_view name, std::function<void()> fn) {
        _dbListeners.listen(db, std::string(name), [fn = std::move(fn)](platform::Event&) { fn(); });
    };
    on(*_localDB, L::EVENT_GET_CONFIG_DATA, [this] { onConfigData(); });
    on(*_localDB, L::EVENT_GET_CONFIG_DATA_FAIL, [this] { finishLoad(false); });
    on(*_downloadsDB, D::EVENT_GET_CONFIG_DATA, [this] {
        // An answer without results is stored as an empty list, not as nullopt, so it still counts
        // as arrived. The merge then treats it as a fresh status file.
        _downloadStates = _downloadsDB->getBatchQueryResults("").value_or(std::vector<platform::SqlResult>{});
        if (_recordsRead)
            onDownloadStates();
    });
    on(*_downloadsDB, D::EVENT_GET_CONFIG_DATA_FAIL, [this] {
        // Kept as a flag because the records may still be on their way; onConfigData looks at it
        // when they arrive.
        _downloadStatesFailed = true;
        if (_recordsRead)
            downloadStatesFailed();
    });
    // A failed page write also ends the load as a success, since the pages are already in memory
    // by then.
    auto pagesWritten = [this] { later(PAGES_WRITTEN_DELAY, [this] { finishLoad(true); }); };
    on(*_downloadsDB, D::EVENT_CREATE_EBOOK_PAGES, pagesWritten);
    on(*_downloadsDB, D::EVENT_CREATE_EBOOK_PAGES_FAIL, pagesWritten);

    // Reports -1 for a failed query, 0 when no row came back, and otherwise the resultcount of the
    // first row. The slot is emptied before the call, so the callback may start another count.
    auto count = [this](CountCallback& slot, bool ok) {
        int n = -1;
        if (ok) {
            auto rows = _downloadsDB->getQueryResult();
            n = rows && rows->is_array() && !rows->empty() ? intOf((*rows)[0], "resultcount") : 0;
        }
        if (auto cb = std::exchange(slot, nullptr))
            cb(n);
    };
    on(*_downloadsDB, D::EVENT_COUNT_STICKERS_NOT_DOWNLOADED, [this, count] { count(_stickerCountCallback, true); });
    on(*_downloadsDB, D::EVENT_COUNT_STICKERS_NOT_DOWNLOADED_FAIL,
        [this, count] { count(_stickerCountCallback, false); });
    on(*_downloadsDB, D::EVENT_COUNT_WALLPAPERS_NOT_DOWNLOADED,
        [this, count] { count(_wallpaperCountCallback, true); });
    on(*_downloadsDB, D::EVENT_COUNT_WALLPAPERS_NOT_DOWNLOADED_FAIL,
        [this, count] { count(_wallpaperCountCallback, false); });

    // No rows gives nullopt here, while the failure handler below gives an empty array; the
    // receiver can tell the two apart.
    on(*_downloadsDB, D::EVENT_GET_FILES_DATA, [this] {
        auto rows = _downloadsDB->getQueryResult();
        std::optional<Json> result;
        if (rows && rows->is_array() && !rows->empty())
            result = *rows;
        if (auto cb = std::exchange(_filesCallback, nullptr))
            cb(result);
    });
    on(*_downloadsDB, D::EVENT_GET_FILES_DATA_FAIL, [this] {
        if (auto cb = std::exchange(_filesCallback, nullptr))
            cb(Json::array());
    });
    // Callback and prefix are taken together, so that the answer names the prefix it was asked for
    // and both slots are free before the callback runs.
    auto deleted = [this](bool ok) {
        auto cb = std::exchange(_deleteCallback, nullptr);
        std::string prefix = std::exchange(_deletePrefix, "");
        if (cb)
            cb(ok, prefix);
    };
    on(*_downloadsDB, D::EVENT_DELETE_LESSON_FILES, [deleted] { deleted(true); });
    on(*_downloadsDB, D::EVENT_DELETE_LESSON_FILES_FAIL, [deleted] { deleted(false); });
    on(*_downloadsDB, D::EVENT_GET_ETAGS_FOR_TABLE, [this] {
        auto rows = _downloadsDB->getQueryResult();
        std::optional<Json> result;
        if (rows && rows->is_array() && !rows->empty())
            result = *rows;
        if (auto cb = std::exchange(_etagsCallback, nullptr))
            cb(result);
    });
    // Unlike the file query, a failure here looks the same as a table without rows: both give
    // nullopt.
    on(*_downloadsDB, D::EVENT_GET_ETAGS_FOR_TABLE_FAIL, [this] {
        if (auto cb = std::exchange(_etagsCallback, nullptr))
            cb(std::nullopt);
    });
}

void CourseConfigData::onConfigData()
{
    auto results = _localDB->getBatchQueryResults(std::string(BatchQueryNames::GET_CONFIG_DATA))
                       .value_or(std::vector<platform::SqlResult>{});
    // Two loads in flight each read their results: start from empty lists every time.
    _lessons.clear();
    // The maps hold positions in the vectors, so a map that outlived its vector would point at
    // wrong or missing entries.
    _lessonIndex.clear();
    _quizzes.clear();
    _quizIndex.clear();
    _wallpapers.clear();
    _wallpaperIndex.clear();
    _buddies.clear();
    _stickers.clear();
    _stickerIndex.clear();
    _sounds.clear();
    _pages.clear();
    _pagesByOwner.clear();
    _pageByName.clear();

    // A new object, so that no field of the previously loaded course survives.
    _course = Course();
    _course.setFieldsFromRow(rowsOf(results, 0), 0);
    // The numbers are positions in the batch query: 1 lessons, 2 quizzes, 3 wallpapers, 4
    // stickers, 5 sounds, 6 to 8 the used second tries. A query inserted between them shifts the
    // rest.
    readLessons(rowsOf(results, 1), false);
    readLessons(rowsOf(results, 2), true);
    readWallpapers(rowsOf(results, 3));
    readStickersAndSounds(rowsOf(results, 4), rowsOf(results, 5));
    // Runs after the lessons and quizzes are read, because it sizes and clears flags on those
    // records.
    readSecondTries(rowsOf(results, 6), rowsOf(results, 7), rowsOf(results, 8));
    _recordsRead = true;
    // If the download states have neither arrived nor failed, no branch runs, and their event
    // handler goes on from here once it sees _recordsRead.
    if (_downloadStatesFailed)
        downloadStatesFailed();
    else if (_downloadStates)
        onDownloadStates();
}

// Lists the lesson and quiz pages in memory without writing them, then reports failure.
// setHasData(true) is not reached on this path.
void CourseConfigData::downloadStatesFailed()
{
    addLessonPages();
    finishLoad(false);
}

void CourseConfigData::readLessons(const SqlRows& rows, bool quiz)
{
    // Lessons and quizzes share record type and reading code; the flag only chooses the list and
    // map and is noted on the record.
    auto& list = quiz ? _quizzes : _lessons;
    auto& index = quiz ? _quizIndex : _lessonIndex;
    for (size_t row = 0; row < rows.rowCount(); ++row) {
        auto record = std::make_shared<LessonInfoConfig>();
        record->setFieldsFromRow(rows, row);
        record->isQuiz = quiz;
        // Rows stored before their numbers were bounded on the way in.
        if (record->bookpgs > TableRow::MAX_PAGES || record->praxprobs < 0 ||
            record->praxprobs > TableRow::MAX_PROBLEMS) {
            Debug::msg("CourseConfigData: stored row " + record->lti + " holds numbers beyond the course; skipped");
            continue;
        }
        list.push_back(record);
        // The map keeps a position, not a pointer. If two rows share a part, the later one is
        // found by lookups while both stay in the list.
        index[partOf(record->lti)] = list.size() - 1;
    }
}

void CourseConfigData::readWallpapers(const SqlRows& rows)
{
    for (size_t row = 0; row < rows.rowCount(); ++row) {
        auto wallpaper = std::make_shared<WallpaperConfig>();
        wallpaper->setFieldsFromRow(rows, row);
        // Comes before the buddy is built, because it decodes the title that the buddy copies
        // below.
        appendWallpaper(wallpaper);
        if (wallpaper->buddy != 1)
            continue;
        auto buddy = std::make_shared<BuddyListItem>();
        if (wallpaper->metadata && !wallpaper->metadata->empty()) {
            // The metadata is stored as escaped JSON text, so it has to be unescaped before
            // parsing. Settings that are no object are logged, and the buddy is still listed,
            // without them.
            Json settings = platform::parseJson(QVString::unescape(*wallpaper->metadata));
            if (settings.is_object())
                buddy->setFieldsFromObject(settings);
            else
                Debug::msg("CourseConfigData: buddy settings of " + wallpaper->name.value_or("") + " unreadable");
        }
        // Title, id and colour are set after the settings, so the wallpaper's own values win over
        // equally named ones in the metadata.
        buddy->title = wallpaper->title;
        buddy->id = wallpaper->name.value_or("");
        buddy->color = leadingHex(wallpaper->bg);
        _buddies.push_back(buddy);
    }
}

// Shared by the load and updateMissingWallpapers, so both decode titles the same way. A repeated
// name stays twice in the list, but the map points at the later record.
void CourseConfigData::appendWallpaper(WallpaperPtr wallpaper)
{
    if (wallpaper->title && !wallpaper->title->empty())
        wallpaper->title = decodedTitle(wallpaper->title);
    _wallpapers.push_back(wallpaper);
    _wallpaperIndex[wallpaper->name.value_or("")] = _wallpapers.size() - 1;
}

void CourseConfigData::readStickersAndSounds(const SqlRows& stickers, const SqlRows& sounds)
{
    for (size_t row = 0; row < stickers.rowCount(); ++row) {
        auto sticker = std::make_shared<StickerConfig>();
        sticker->setFieldsFromRow(stickers, row);
        // decodedTitle needs a title that is present, hence the test.
        if (sticker->title && !sticker->title->empty())
            sticker->title = decodedTitle(sticker->title);
        _stickers.push_back(sticker);
        _stickerIndex[sticker->name.value_or("")] = _stickers.size() - 1;
    }
    // Sounds are kept as pairs of title and name, in that order; only the title is unescaped.
    for (size_t row = 0; row < sounds.rowCount(); ++row)
        _sounds.emplace_back(QVString::unescape(textOf(sounds, row, "title")), textOf(sounds, row, "name"));
}

void CourseConfigData::readSecondTries(const SqlRows& quizPairs, const SqlRows& praxPairs, const SqlRows& lssnPairs)
{
    // All flags start as true, and each stored pair clears one. A qnum of 2 with a pnum of 5
    // clears prob2Chances[4] of _quizzes[1].
    const auto slots = static_cast<size_t>(SystemConfig::MAXPROBLEMNUM);
    for (auto& quiz : _quizzes)
        quiz->prob2Chances = std::vector<bool>(slots, true);
    for (auto& lesson : _lessons) {
        lesson->prob2Chances = std::vector<bool>(slots, true);
        // Practice flags are as many as the lesson has practice problems. The lower bound keeps a
        // negative count from becoming a huge size.
        lesson->prax2Chances = std::vector<bool>(static_cast<size_t>(std::max(0, lesson->praxprobs)), true);
    }
    // Sets and problems are positions from 1; a pair outside the lists changes nothing.
    auto clear = [](const std::vector<LessonPtr>& list, const SqlRows& pairs, const char* setKey, bool practice) {
        for (size_t pair = 0; pair < pairs.rowCount(); ++pair) {
            int set = intOf(pairs, pair, setKey);
            int pnum = intOf(pairs, pair, "pnum");
            if (set < 1 || static_cast<size_t>(set) > list.size() || pnum < 1)
                continue;
            auto& flags = practice ? list[set - 1]->prax2Chances : list[set - 1]->prob2Chances;
            // The two flag lists differ in length, so the problem number is checked against the
            // one chosen.
            if (flags && static_cast<size_t>(pnum) <= flags->size())
                (*flags)[pnum - 1] = false;
        }
    };
    clear(_quizzes, quizPairs, "qnum", false);
    clear(_lessons, praxPairs, "lnum", true);
    clear(_lessons, lssnPairs, "lnum", false);
}

void CourseConfigData::onDownloadStates()
{
    // Requires _downloadStates to be set; both callers make sure of that. Its positions are 0
    // pages, 1 lessons, 2 quizzes, 3 wallpapers, 4 stickers and 5 the congratulations file.
    const std::vector<platform::SqlResult>& results = *_downloadStates;
    const SqlRows& pages = rowsOf(results, 0);
    if (!pages.empty()) {
        // Stored rows are taken as the page list, so the lesson pages are not generated again.
        _pagesEstablished = true;
        _pages.clear();
        _pagesByOwner.clear();
        _pageByName.clear();
        for (size_t row = 0; row < pages.rowCount(); ++row) {
            auto page = std::make_shared<EbookPageConfig>();
            page->setFieldsFromRow(pages, row);
            addPage(page);
        }
    }
    applyLessonStates(rowsOf(results, 1), rowsOf(results, 2));
    applyWallpaperStates(rowsOf(results, 3));
    applyStickerStates(rowsOf(results, 4));
    applyCongratsState(rowsOf(results, 5));

    // Comes after the states are applied and before the data is announced, since getLessonByLTI
    // searches the curriculum.
    buildCurriculum();
    // Readers may use the data from here on, although the load callback may still wait for the
    // page write.
    setHasData(true);
    if (_pagesEstablished) {
        // A device set up before the book's own pages were listed gets them now.
        const size_t listed = _pages.size();
        addBookPages();
        if (_pages.size() == listed) {
            finishLoad(true);
            return;
        }
        // Only the new pages are written. With 120 listed and 4 added, these are positions 120 to
        // 123.
        std::vector<EbookPageConfig> added;
        for (size_t i = listed; i < _pages.size(); ++i)
            added.push_back(*_pages[i]);
        _downloadsDB->createEbookPages(added);
        return;
    }
    // The book's own pages come last, because addBookPages skips names that are already in the
    // map.
    addLessonPages();
    completeGeneratedPages();
    addBookPages();
    std::vector<EbookPageConfig> rows;
    rows.reserve(_pages.size());
    for (const auto& page : _pages)
        rows.push_back(*page);
    // The load is finished by the handlers of the page write, not here.
    _downloadsDB->createEbookPages(rows);
}

void CourseConfigData::finishLoad(bool success)
{
    // Taking the callback out first makes it run at most once per load and lets it start the next
    // one.
    if (auto cb = std::exchange(_loadCallback, nullptr))
        cb(success);
}

void CourseConfigData::applyLessonStates(const SqlRows& lessons, const SqlRows& quizzes)
{
    for (const SqlRows* rows : {&lessons, &quizzes})
        for (size_t row = 0; row < rows->rowCount(); ++row)
            if (auto record = lessonOrQuizByLTI(textOf(*rows, row, "lti")))
                record->downloaded = intOf(*rows, row, "downloaded");
    // A fresh download-status file gets one row per lesson and per test.
    if (lessons.empty())
        for (const auto& lesson : _lessons)
            queueWrite({std::string(T::ADD_LESSON), lesson->lti, lesson->downloaded});
    // Tested apart from the lessons, so a file that holds only one of the two kinds is still
    // filled with the other.
    if (quizzes.empty())
        for (const auto& quiz : _quizzes)
            queueWrite({std::string(T::ADD_QUIZ), quiz->lti, quiz->downloaded});
}

void CourseConfigData::applyWallpaperStates(const SqlRows& rows)
{
    bool math = QVUtils::isMathProduct(Config::COURSE_ID);
    // A name that is not in the map, such as that of a thumbnail, counts as not swf.
    auto isSwf = [this](std::string_view name) {
        auto it = _wallpaperIndex.find(name);
        return it != _wallpaperIndex.end() && _wallpapers[it->second]->ext == "swf";
    };
    // No rows means a fresh status file: each wallpaper gets two entries, one for the image and
    // one for its thumbnail. For math products the swf ones are left out.
    if (rows.empty()) {
        for (const auto& wallpaper : _wallpapers) {
            std::string name = wallpaper->name.value_or("");
            if (math && wallpaper->ext == "swf")
                continue;
            DownloadStatusItem file(std::string(T::ADD_WALLPAPER), name, wallpaper->downloaded, "",
                wallpaper->ext.value_or(""));
            // The thumbnail is named after the image plus a suffix and takes its extension from
            // the configuration, not from the image.
            DownloadStatusItem thumb(std::string(T::ADD_WALLPAPER), name + std::string(WALLPAPER_THUMB_SUFFIX),
                wallpaper->downloaded, "", std::string(Config::WALLPAPER_EXT));
            // The list in memory gets copies first, since the items are moved into the queue right
            // after.
            addWallpaperDownload(file);
            addWallpaperDownload(thumb);
            queueWrite(std::move(file));
            queueWrite(std::move(thumb));
        }
        return;
    }
    for (size_t row = 0; row < rows.rowCount(); ++row) {
        std::string name = textOf(rows, row, "name");
        std::int32_t state = intOf(rows, row, "downloaded");
        std::string etag = textOf(rows, row, "etag");
        if (math && isSwf(name))
            continue;
        // A name without a wallpaper record, as a thumbnail's, gets the configured extension.
        if (!wallpaperDownload(name)) {
            auto it = _wallpaperIndex.find(name);
            std::string ext = it != _wallpaperIndex.end() ? _wallpapers[it->second]->ext.value_or("")
                                                          : std::string(Config::WALLPAPER_EXT);
            addWallpaperDownload({std::string(T::WALLPAPER), name, state, etag, ext});
        }
        if (auto it = _wallpaperIndex.find(name); it != _wallpaperIndex.end()) {
            _wallpapers[it->second]->downloaded = state;
            // An empty ETag in the row does not erase one that is already known.
            if (!etag.empty())
                _wallpapers[it->second]->etag = etag;
        }
        // Repeats the values for an item just added; it matters for one left from an earlier load,
        // which the step above does not touch.
        if (auto* item = wallpaperDownload(name)) {
            item->intValue = state;
            if (!etag.empty())
                item->etag = etag;
        }
    }
}

void CourseConfigData::applyStickerStates(const SqlRows& rows)
{
    // Without rows the stickers' current states are queued as new rows, and there is nothing to
    // apply.
    if (rows.empty()) {
        for (const auto& sticker : _stickers)
            queueWrite({std::string(T::ADD_STICKER), sticker->name.value_or(""), sticker->downloaded});
        return;
    }
    for (size_t row = 0; row < rows.rowCount(); ++row) {
        auto it = _stickerIndex.find(textOf(rows, row, "name"));
        // The status file can name stickers that the course does not list; those rows are passed
        // over.
        if (it == _stickerIndex.end())
            continue;
        _stickers[it->second]->downloaded = intOf(rows, row, "downloaded");
        if (std::string etag = textOf(rows, row, "etag"); !etag.empty())
            _stickers[it->second]->etag = etag;
    }
}

void CourseConfigData::applyCongratsState(const SqlRows& rows)
{
    // Without a row the defaults are queued, with the path that getInstance set; otherwise the
    // first row replaces path, state and ETag.
    if (rows.empty()) {
        queueWrite({std::string(T::CONGRATS), _congrats.filepath, _congrats.downloaded, _congrats.etag});
        return;
    }
    _congrats.filepath = textOf(rows, 0, "filepath");
    _congrats.downloaded = intOf(rows, 0, "downloaded");
    _congrats.etag = textOf(rows, 0, "etag");
}

void CourseConfigData::addWallpaperDownload(DownloadStatusItem item)
{
    // The name is copied before the move, as the moved item's name can no longer be relied on for
    // the map key.
    std::string name = item.name;
    _wallpaperDownloads.push_back(std::move(item));
    _wallpaperDownloadIndex[name] = _wallpaperDownloads.size() - 1;
}

// Gives null for an unknown name. The pointer leads into a vector, so it is valid only until the
// next addWallpaperDownload.
DownloadStatusItem* CourseConfigData::wallpaperDownload(std::string_view name)
{
    auto it = _wallpaperDownloadIndex.find(name);
    return it == _wallpaperDownloadIndex.end() ? nullptr : &_wallpaperDownloads[it->second];
}

// ---- Textbook pages

// Only for a device whose page rows are not written yet: otherwise the rows list them.
void CourseConfigData::addLessonPages()
{
    for (const auto* list : {&_lessons, &_quizzes})
        for (const auto& record : *list)
            if (record->bookpgs > 0)
                addGeneratedPages(*record);
}

void CourseConfigData::addGeneratedPages(const LessonInfoConfig& owner)
{
    // Quizzes are called "Test" in file names when the course sets testbook to 1. Lesson 3 with
    // bookpgs 2 gives Lesson3_1.swf and Lesson3_2.swf, with parts 1 and 2.
    std::string prefix = !owner.isQuiz          ? "Lesson" + std::to_string(owner.lnum) + "_"
        : _course.testbook == 1 ? "Test" + std::to_string(owner.qnum) + "_"
                                : "Quiz" + std::to_string(owner.qnum) + "_";
    for (int n = 1; n <= owner.bookpgs; ++n) {
        auto page = std::make_shared<EbookPageConfig>();
        page->part = n;
        page->lessonLTI = owner.lti;
        page->filename = prefix + std::to_string(n) + ".swf";
        addPage(page);
    }
}

void CourseConfigData::addPage(PagePtr page)
{
    // Pushed first, because both maps store the position of the last page. The name key has no
    // extension, so lookups cut theirs off too.
    _pages.push_back(page);
    _pagesByOwner[partOf(page->lessonLTI)].push_back(_pages.size() - 1);
    _pageByName[page->fNameNoExt()] = _pages.size() - 1;
}

Seam<ITextbookPages>& CourseConfigData::textbookPages()
{
    // Static, so one seam serves the whole program. With nothing set in it, addBookPages adds no
    // pages.
    static Seam<ITextbookPages> seam("CourseConfigData::textbookPages");
    return seam;
}

// The book's own pages (its quizzes, definitions, appendices) beyond the tables'.
void CourseConfigData::addBookPages()
{
    ITextbookPages* book = textbookPages().peek();
    if (!book)
        return;
    int part = 0;
    for (auto& file : book->pageFiles()) {
        // Skips pages that are listed already, so running this on every load adds a page just
        // once. The name is cut at its first dot to match the map's keys.
        if (_pageByName.count(file.substr(0, file.find('.'))))
            continue;
        auto page = std::make_shared<EbookPageConfig>();
        page->part = ++part;
        page->lessonLTI = _course.lti + ".B";
        page->filename = file;
        addPage(page);
    }
}

void CourseConfigData::completeGeneratedPages()
{
    auto add = [this](std::string filename, std::string owner, int part) {
        auto page = std::make_shared<EbookPageConfig>();
        page->part = part;
        page->lessonLTI = std::move(owner);
        page->filename = std::move(filename);
        addPage(page);
    };

    // This course gets 18 definition pages, each with an owner of its own: Defs_7.swf belongs to
    // the course LTI followed by ".D07".
    if (Config::COURSE_ID == "GE")
        for (int n = 1; n <= 18; ++n)
            add("Defs_" + std::to_string(n) + ".swf", _course.lti + ".D" + twoDigits(n), n);
    if (!_course.appendix || _course.appendix->empty())
        return;
    // The text is checked before it is parsed, and a refused one adds no appendix pages.
    if (auto fault = TableRow::appendixFault(*_course.appendix)) {
        Debug::msg("CourseConfigData: appendix refused: " + *fault);
        return;
    }
    Json counts = platform::parseJson(*_course.appendix);
    if (!counts.is_array()) {
        Debug::msg("CourseConfigData: appendix text is no list of page counts: " + *_course.appendix);
        return;
    }
    // One letter per appendix: a list of more than 26 stops at Z.
    for (size_t i = 0; i < counts.size() && i < 26; ++i) {
        if (!counts[i].is_number())
            continue;
        // The list [3,2] gives AppendixA_1 to AppendixA_3 under ".E01" and AppendixB_1 and
        // AppendixB_2 under ".E02". A skipped entry still uses up its letter.
        std::string letter(1, static_cast<char>('A' + i));
        int pages = NumberText::toInt32(counts[i].get<double>());
        for (int n = 1; n <= pages; ++n)
            add("Appendix" + letter + "_" + std::to_string(n) + ".swf",
                _course.lti + ".E" + twoDigits(static_cast<int>(i) + 1), n);
    }
}

// ---- Curriculum

void CourseConfigData::buildCurriculum()
{
    // Puts a quiz right after the lesson that names it. thenquiz counts from 1, so 2 means
    // _quizzes[1]; 0 or a number past the end adds nothing. Quizzes that no lesson names are left
    // out.
    _curriculum.clear();
    for (const auto& lesson : _lessons) {
        _curriculum.push_back(lesson);
        if (lesson->thenquiz > 0 && static_cast<size_t>(lesson->thenquiz) <= _quizzes.size())
            _curriculum.push_back(_quizzes[lesson->thenquiz - 1]);
    }
}

// ---- Lookups

bool CourseConfigData::mustUpdate() const
{
    // Only desktop builds can be held back here. A build equal to the minimum version passes.
    return Config::DESKTOP_VERSION
        && QVString::appVersionNumber(Config::VERSION_BUILD) < QVString::appVersionNumber(_course.min_version);
}

bool CourseConfigData::canUpdate() const
{
    return Config::DESKTOP_VERSION
        && QVString::appVersionNumber(Config::VERSION_BUILD) < QVString::appVersionNumber(_course.new_version);
}

CourseConfigData::LessonPtr CourseConfigData::getQuizByID(int n) const
{
    // The number is the quiz's position in the list, counted from 1, and is not compared with
    // qnum.
    if (n < 1 || static_cast<size_t>(n) > _quizzes.size())
        return nullptr;
    return _quizzes[n - 1];
}

CourseConfigData::LessonPtr CourseConfigData::getLessonByLTI(std::string_view lti) const
{
    // Compares the whole LTI and sees only the curriculum; lessonOrQuizByLTI matches by part and
    // also finds quizzes outside it.
    for (const auto& entry : _curriculum)
        if (entry->lti == lti)
            return entry;
    return nullptr;
}

CourseConfigData::LessonPtr CourseConfigData::lessonOrQuizByLTI(std::string_view lti) const
{
    std::string part = partOf(lti);
    // A part with a Q is looked up among the quizzes, any other among the lessons.
    bool quiz = part.find('Q') != std::string::npos;
    const auto& index = quiz ? _quizIndex : _lessonIndex;
    const auto& list = quiz ? _quizzes : _lessons;
    auto it = index.find(part);
    // The empty part is refused explicitly, because a record whose LTI has no part is stored under
    // that key.
    if (part.empty() || it == index.end())
        return nullptr;
    return list[it->second];
}

CourseConfigData::WallpaperPtr CourseConfigData::getWallpaperByName(std::string_view name) const
{
    auto it = _wallpaperIndex.find(name);
    // An unknown name gives a new blank record instead of null, so callers need no null test.
    // Changes made to it reach nothing stored here.
    return it == _wallpaperIndex.end() ? std::make_shared<WallpaperConfig>() : _wallpapers[it->second];
}

CourseConfigData::StickerPtr CourseConfigData::getStickerByName(std::string_view name) const
{
    auto it = _stickerIndex.find(name);
    return it == _stickerIndex.end() ? std::make_shared<StickerConfig>() : _stickers[it->second];
}

std::vector<std::int32_t> CourseConfigData::getWallpaperImageIDs() const
{
    std::vector<std::int32_t> ids;
    for (const auto& w : _wallpapers)
        if (w->buddy == 0)
            ids.push_back(w->id);
    return ids;
}

void CourseConfigData::updateMissingWallpapers(const TableData& table)
{
    // New records go behind the loaded ones; if a name is already present, lookups find the new
    // record from then on.
    for (const auto& row : table.rows) {
        auto wallpaper = std::make_shared<WallpaperConfig>();
        wallpaper->parseTableRow(row);
        appendWallpaper(wallpaper);
    }
}

std::vector<CourseConfigData::StickerPtr> CourseConfigData::getDownloadedStickers() const
{
    std::vector<StickerPtr> out;
    for (const auto& s : _stickers)
        if (s->downloaded == 1)
            out.push_back(s);
    return out;
}

std::vector<CourseConfigData::PagePtr> CourseConfigData::getEbookPagesByLTI(std::string_view lti) const
{
    std::vector<PagePtr> out;
    // Matches by part, so different LTIs with the same part share their pages. They come back in
    // the order they were added.
    auto it = _pagesByOwner.find(partOf(lti));
    if (it != _pagesByOwner.end())
        for (size_t i : it->second)
            out.push_back(_pages[i]);
    return out;
}

CourseConfigData::PagePtr CourseConfigData::getEbookPageByFileName(std::string_view name) const
{
    // Cut at the first dot, so the name works with or without its extension. An unknown one is
    // logged and gives a blank page.
    std::string_view base = name.substr(0, name.find('.'));
    auto it = _pageByName.find(base);
    if (it != _pageByName.end())
        return _pages[it->second];
    Debug::msg("invalid filename provided to getEbookPageByFileName: " + std::string(base));
    return std::make_shared<EbookPageConfig>();
}

std::optional<std::string> CourseConfigData::ebookPageLTIByName(std::string_view name) const
{
    // Takes the name without its extension and compares whole file names. The first match in the
    // list wins, whereas the map would give the last.
    std::string file = std::string(name) + ".swf";
    for (const auto& page : _pages)
        if (page->filename == file)
            return page->lessonLTI;
    return std::nullopt;
}

bool CourseConfigData::isEbookLoadingIncomplete() const
{
    // An empty page list counts as incomplete, and so does a page marked -1 after an ETag check.
    return _pages.empty()
        || std::any_of(_pages.begin(), _pages.end(), [](const PagePtr& p) { return p->downloaded < 1; });
}

// ---- Recording downloads

void CourseConfigData::queueWrite(DownloadStatusItem item)
{
    if (!_statusQueue) {
        // Only a store made outside the model's init has no queue.
        Debug::msg("CourseConfigData> no download-status queue; not recorded: " + item.name);
        return;
    }
    _statusQueue->addToQueue(std::move(item));
}

void CourseConfigData::updateLessonOrQuizDownloaded(const std::string& lti, std::int32_t state)
{
    // The write is queued even when no record matches the LTI.
    if (auto record = lessonOrQuizByLTI(lti))
        record->downloaded = state;
    queueWrite({std::string(T::LESSON_OR_QUIZ), lti, state});
}

void CourseConfigData::addOrUpdateLessonFileInfo(const std::string& path, const std::string& etag, std::int32_t state)
{
    // Content files have no record in memory, so only the row is written.
    queueWrite({std::string(T::CONTENT_FILE), path, state, etag});
}

void CourseConfigData::updateEbookPagesDownloadByFilename(const std::string& name, std::int32_t state,
    const std::string& etag)
{
    auto it = _pageByName.find(std::string_view(name).substr(0, name.find('.')));
    if (it == _pageByName.end())
        return;
    // The row is named by the page's stored file name, so the caller may pass the name without its
    // extension. Unknown pages write nothing.
    auto& page = _pages[it->second];
    page->downloaded = state;
    queueWrite({std::string(T::EBOOK), page->filename, state, etag});
}

void CourseConfigData::updateCongratsDownloaded(const std::string&, std::int32_t state, const std::string& etag)
{
    _congrats.downloaded = state;
    // The row is replaced whole: the path names it, not the ETag.
    queueWrite({std::string(T::CONGRATS), _congrats.filepath, state, etag});
}

void CourseConfigData::updateStickerDownloaded(const std::string& name, std::int32_t state, const std::string& etag)
{
    // A name selects one sticker. An empty name selects by ETag, as the ETag check does, and can
    // change several stickers that share it.
    if (!name.empty()) {
        if (auto it = _stickerIndex.find(name); it != _stickerIndex.end()) {
            _stickers[it->second]->downloaded = state;
            if (!etag.empty())
                _stickers[it->second]->etag = etag;
        }
    } else if (!etag.empty()) {
        for (auto& sticker : _stickers)
            if (sticker->etag == etag)
                sticker->downloaded = state;
    }
    queueWrite({std::string(T::STICKER), name, state, etag});
}

void CourseConfigData::setStickerDownloaded(const std::string& name, const std::string& etag)
{
    updateStickerDownloaded(name, 1, etag);
}

void CourseConfigData::updateWallpaperDownloaded(const std::string& name, std::int32_t state, const std::string& etag)
{
    if (!name.empty()) {
        if (auto it = _wallpaperIndex.find(name); it != _wallpaperIndex.end()) {
            _wallpapers[it->second]->downloaded = state;
            if (!etag.empty())
                _wallpapers[it->second]->etag = etag;
        }
        // A thumbnail has no wallpaper record, only a download item, so the two are looked up
        // separately.
        if (auto* item = wallpaperDownload(name)) {
            item->intValue = state;
            if (!etag.empty())
                item->etag = etag;
        }
    } else if (!etag.empty()) {
        for (auto& item : _wallpaperDownloads)
            if (item.etag == etag)
                item.intValue = state;
    }
    queueWrite({std::string(T::WALLPAPER), name, state, etag});
}

// ---- Queries

void CourseConfigData::countStickersNotDownloaded(CountCallback callback)
{
    // Without a database the answer comes at once, before this method returns, and is the same -1
    // as for a failed query.
    if (!_downloadsDB)
        return callback(-1);
    registerHandlers();
    // Stored before the query starts. There is one slot, so a second count replaces a callback
    // still waiting.
    _stickerCountCallback = std::move(callback);
    _downloadsDB->getStickersNotDownloadedCount();
}

void CourseConfigData::countWallpapersNotDownloaded(CountCallback callback)
{
    if (!_downloadsDB)
        return callback(-1);
    registerHandlers();
    _wallpaperCountCallback = std::move(callback);
    _downloadsDB->getWallpapersNotDownloadedCount();
}

void CourseConfigData::getLessonFilesInfo(RowsCallback callback, bool changedOnly, bool downloadedOnly)
{
    // Answers like a failed query: with an empty array, not nullopt.
    if (!_downloadsDB)
        return callback(Json::array());
    registerHandlers();
    _filesCallback = std::move(callback);
    _downloadsDB->getFilesInfo("content", changedOnly, downloadedOnly);
}

void CourseConfigData::deleteFileRecordsByPathPrefix(const std::string& prefix, DeleteCallback callback)
{
    if (!_downloadsDB)
        return callback(false, prefix);
    registerHandlers();
    _deleteCallback = std::move(callback);
    // Kept beside the callback, since the database event does not hand the prefix back.
    _deletePrefix = prefix;
    _downloadsDB->deleteContentFiles(prefix);
}

void CourseConfigData::getEtagsForTable(const std::string& table, EtagsCallback callback)
{
    if (!_downloadsDB)
        return callback(std::nullopt);
    registerHandlers();
    _etagsCallback = std::move(callback);
    _downloadsDB->getEtagsForTable(table);
}

// ---- ETag check

bool CourseConfigData::online() const
{
    // A function set from outside takes precedence over the communications model; with neither,
    // the store counts as offline.
    if (_isOnline)
        return _isOnline();
    auto* model = Communications::model();
    return model && model->isConnected();
}

void CourseConfigData::updateEtags(std::function<void()> callback)
{
    _etagCheckCallback = std::move(callback);
    _etagTablesLeft.clear();
    std::string_view all = ETAG_TABLES;
    while (!all.empty()) {
        size_t comma = all.find(',');
        // Splits at the commas: "a,b" gives "a" and then "b". The last piece has no comma, and
        // substr then takes the rest.
        _etagTablesLeft.emplace_back(all.substr(0, comma));
        all = comma == std::string_view::npos ? std::string_view() : all.substr(comma + 1);
    }
    // Answers to an earlier check carry the old number and are ignored, so two checks cannot
    // advance the same list.
    ++_etagCheckRun;
    nextEtagTable();
}

void CourseConfigData::nextEtagTable()
{
    // The end of the check, whether all tables are done or the list was cut short. The callback is
    // taken out first, so it may start a new check.
    if (_etagTablesLeft.empty()) {
        _etagTable.clear();
        if (auto cb = std::exchange(_etagCheckCallback, nullptr))
            cb();
        return;
    }
    // Tables go one at a time, because markChangedEtag relies on this one field to know which
    // table a reply concerns.
    _etagTable = _etagTablesLeft.front();
    _etagTablesLeft.erase(_etagTablesLeft.begin());
    std::uint64_t run = _etagCheckRun;
    getEtagsForTable(_etagTable, [this, run](const std::optional<Json>& rows) {
        if (run == _etagCheckRun)
            onEtagsForCheck(rows);
    });
}

void CourseConfigData::onEtagsForCheck(const std::optional<Json>& rows)
{
    if (!online()) {
        // Offline, the remaining tables are dropped, so the next call ends the check and the
        // caller still gets its callback.
        _etagTablesLeft.clear();
        nextEtagTable();
        return;
    }
    std::string joined;
    if (rows)
        for (const Json& row : *rows)
            if (std::string etag = textOf(row, "etag"); !etag.empty())
                joined += (joined.empty() ? "" : ",") + etag;
    std::uint64_t run = _etagCheckRun;
    // With no ETags there is nothing to ask the server. The next table follows by timer instead of
    // a direct call.
    if (joined.empty()) {
        later(ETAG_TABLE_DELAY, [this, run] {
            if (run == _etagCheckRun)
                nextEtagTable();
        });
        return;
    }
    auto alive = _life.watch();
    // The gateway answers a transport failure with an unsuccessful reply, so the check always goes on.
    Communications::verifyEtags(joined, [this, run, alive](const Json& reply) {
        // The watch is tested before the run number, which is a member and may only be read while
        // the object exists.
        if (!alive.expired() && run == _etagCheckRun)
            onVerifyEtagsReply(reply);
    });
}

void CourseConfigData::onVerifyEtagsReply(const Json& reply)
{
    if (Communications::replySucceeded(reply) && reply.contains("data")
        && Communications::isTrue(reply["data"], "shouldUpdateData") && reply["data"].contains("Etags")) {
        const Json& raw = reply["data"]["Etags"];
        // The reply may hold the ETags as a list or as JSON text of one; both end up as an array
        // here.
        Json etags = raw.is_string() ? platform::parseJson(raw.get<std::string>()) : raw;
        if (etags.is_array()) {
            for (const Json& etag : etags)
                if (etag.is_string() && !etag.get_ref<const std::string&>().empty())
                    markChangedEtag(etag.get<std::string>());
        } else {
            Debug::msg("CourseConfigData: VerifyEtags reply lists no ETags: " + raw.dump());
        }
    }
    // Reached for refused, empty and unreadable replies too, so one bad answer does not stall the
    // remaining tables.
    nextEtagTable();
}

void CourseConfigData::markChangedEtag(const std::string& etag)
{
    // The state -1 marks a file whose server copy has changed. Pages are changed here directly,
    // since their update method searches by name and the check knows only the ETag.
    if (_etagTable == "ebookpages") {
        for (auto& page : _pages)
            if (page->etag == etag) {
                page->downloaded = -1;
                queueWrite({std::string(T::EBOOK), page->filename, -1, etag});
            }
    } else if (_etagTable == "content") {
        queueWrite({std::string(T::CONTENT_FILE), "", -1, etag});
    } else if (_etagTable == "sticker") {
        // The empty name makes the method search by ETag.
        updateStickerDownloaded("", -1, etag);
    } else if (_etagTable == "wallpaper") {
        updateWallpaperDownloaded("", -1, etag);
    } else if (_etagTable == "congrats") {
        updateCongratsDownloaded("", -1, etag);
    }
}

void CourseConfigData::later(std::int64_t ms, std::function<void()> fn)
{
    // The qualified name reaches the free function, which this member would otherwise hide. It is
    // given _life, which the destructor ends.
    qv::later(_life, ms, std::move(fn));
}

} // namespace qv
