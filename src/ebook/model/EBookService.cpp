/*
 * Loads what the reader needs, then spaces out its saves. init starts reading the description, the
 * movies and, where a path is given, the saved data; their completions lead to check, which waits
 * for the whole set and then fills the models once. After that saveData sends one text at once and
 * holds later ones until a timer ends. A text goes to its saver or, where there is none, back to
 * the app model. dispose sends what is still held before it closes the loaders.
 */
#include "ebook/model/EBookService.h"

#include "components/ui/DataLoader.h"
#include "components/ui/DataLoaderConfig.h"

#include "ebook/model/ContentModel.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/factories/DataFactory.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/IndicesModel.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/vo/MoviesVO.h"
#include "ebook/model/ReaderModel.h"
#include "ebook/constants/MoviesTypes.h"
#include "ebook/utils/EBookUtils.h"
#include "ebook/utils/LoaderFactory.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"

namespace qv::ebook {

// The plain pointers are not owned, and each may be null: storage falls back to the shared
// instance, loaders are then made directly, and the models of a missing keeper are skipped.
EBookService::EBookService(ModelsKeeper* keeper, EBookConfig config, platform::Storage* storage,
                           LoaderFactory* loaders)
    : _keeper(keeper), _config(std::move(config)), _storage(storage), _loaders(loaders)
{
}

// The timer is cancelled here too, for a service destroyed without dispose.
EBookService::~EBookService() { _life.end(); cancelTimer(); }

void EBookService::init()
{
    if (_inited || _disposed)
        return;
    _inited = true;
    EBookModel* app = _keeper ? _keeper->getAppModel() : nullptr;
    if (app)
        app->setState("initializing");
    platform::Storage& storage = _storage ? *_storage : platform::Storage::instance();

    // Saved data and savers at addresses of the host's; this application's host gives none.
    if (const auto path = _config.userDataPath(); !path.empty()) {
        DataLoaderConfig::Callbacks done;
        done.success = _life.guard([this] { check(); });
        // The reader still opens, with the data the settings carry, not a loading state for ever.
        done.error = _life.guard([this](int error) {
            _userDataFailed = true;
            Debug::msg("ebook: the saved reader data cannot be loaded: " + std::to_string(error));
            check();
        });
        _userData = createData(DataFactory::getDataLoaderConfig(
            {{"id", ServiceKeys::USER_DATA}, {"url", path}, {"method", "GET"}}, std::move(done)));
    }
    // An empty path gives no saver, which later makes saveNow hand the text to the app model.
    // Otherwise one loader is kept and post loads it anew for each save.
    auto saver = [this](const std::string& path, const char* id) -> std::shared_ptr<DataLoader> {
        if (path.empty())
            return nullptr;
        return createData(DataFactory::getDataLoaderConfig({{"id", id}, {"url", path}, {"method", "POST"}, {"pending", true}}));
    };
    _dataSaver = saver(_config.saveUserDataPath(), ServiceKeys::USER_DATA_SAVER);
    _highlightsSaver = saver(_config.saveHighlightsPath(), ServiceKeys::HIGHLIGHTS_SAVER);

    // A path with a "." lies in the package folder, any other in storage.
    std::string path = _config.configPath();
    auto folder = platform::Storage::Folder::Storage;
    // A dot alone is not enough, as the path must also start with ./ or package/. So
    // ./package/ebook/ebook.json loses both prefixes in turn and is read as ebook/ebook.json from
    // the package, while data/ebook.json stays in storage.
    if (path.find('.') != std::string::npos && path.find('/') != std::string::npos &&
        (path.rfind("./", 0) == 0 || path.rfind("package/", 0) == 0)) {
        folder = platform::Storage::Folder::Package;
        if (path.rfind("./", 0) == 0)
            path = path.substr(2);
        if (path.rfind("package/", 0) == 0)
            path = path.substr(8);
    }
    storage.readText(folder, path, _life.guard([this](const platform::FileResult& r, std::string text) {
        descriptionRead(r.ok, std::move(text), r.message);
    }));

    MoviesLoaderConfig movies;
    movies.id = COURSE_CONTENT;
    movies.path = _config.moviesPath().empty() ? std::string("ebook/") : _config.moviesPath();
    movies.types = {"swf"};
    movies.progress = _life.guard([this](double, int, int) {
        // Progress can be reported while createMovies is still running and _movies is not yet set;
        // it then counts as 0.
        if (EBookModel* m = _keeper ? _keeper->getAppModel() : nullptr)
            m->setState("loading-content-progress", _movies ? _movies->getProgress() : 0);
    });
    movies.success = _life.guard([this] { check(); });
    _movies = createMovies(movies);
}

std::shared_ptr<DataLoader> EBookService::createData(const DataLoaderConfig& config)
{
    if (!_loaders)
        return std::make_shared<DataLoader>(config);
    return _loaders->createDataLoader(config);
}

std::shared_ptr<MoviesLoader> EBookService::createMovies(const MoviesLoaderConfig& config)
{
    if (!_loaders)
        return std::make_shared<MoviesLoader>(config, _storage);
    // A reader left a moment ago and not yet gone still holds the id; its
    // pages are no longer shown, and this one would otherwise never load.
    if (_loaders->getMoviesLoader(config.id)) {
        Debug::msg("ebook: the loaders of the reader before are disposed for the new one");
        _loaders->dispose();
    }
    return _loaders->createMoviesLoader(config, _storage);
}

void EBookService::descriptionRead(bool ok, std::string text, const std::string& message)
{
    if (_disposed)
        return;
    if (!ok) {
        // The reader still opens: with no contents rather than a loading state for ever.
        _descriptionError = message;
        Debug::msg("ebook: the textbook description cannot be read: " + message);
        text.clear();
    }
    // An empty text still counts as arrived, since check asks whether the optional holds a value
    // and not what is in it.
    _description = std::move(text);
    check();
}

void EBookService::check()
{
    // The parts may finish in any order, so each completion comes here and all but the last
    // return. Saved data holds things up only if its loader exists, is incomplete and has not
    // failed.
    if (_disposed || _launched || !_description || !_movies || !_movies->isComplete() ||
        (_userData && !_userData->isComplete() && !_userDataFailed))
        return;
    _moviesVO = DataFactory::getMoviesVO(_movies);
    // The book's pages run lessons, definitions, then the appendices from A.
    auto lessons = EBookUtils::getSortedLessons(*_moviesVO, MoviesTypes::LESSON, 1);
    for (auto kind : {MoviesTypes::DEFINITIONS, MoviesTypes::APPENDIX})
        for (auto& page : EBookUtils::getSortedLessons(*_moviesVO, kind, 1))
            lessons.push_back(std::move(page));
    _moviesVO->setLessons(std::move(lessons));
    _moviesVO->setQuizzes(EBookUtils::getSortedLessons(*_moviesVO, MoviesTypes::QUIZ, 1));
    _moviesVO->setTests(EBookUtils::getSortedLessons(*_moviesVO, MoviesTypes::TEST, 1));
    EBookModel* app = _keeper ? _keeper->getAppModel() : nullptr;
    if (app)
        app->setState("loading-content-progress", 1);
    // Parses the text anew for each model. ContentModel disposes the course it holds, so a shared
    // one would be disposed under the other models as well.
    auto course = [this] { return std::make_shared<CourseVO>(CourseVO::fromText(*_description)); };
    if (_keeper) {
        if (auto* m = _keeper->getContentModel())
            m->setCourseData(course());
        if (auto* m = _keeper->getIndicesModel())
            m->setCourseData(course());
        if (auto* m = _keeper->getReaderModel())
            m->setCourseData(course(), _moviesVO);
    }
    // Stored data is used only if its loader completed; after a failure, or with no loader, the
    // data from the settings takes its place.
    UserDataEntity entity = DataFactory::getUserDataEntity(
        _userData && _userData->isComplete() ? DataFactory::readStored(_userData->getContent().value_or(""))
                                             : _config.userData());
    // Comes after the models are filled, because setUserData announces initialized and listeners
    // may then turn to them.
    if (app)
        app->setUserData(std::move(entity));
    _launched = true;
}

// The first text goes out at once and opens a waiting time in which the newest text of each kind
// replaces the one before. Of the data texts A, B and C sent in quick succession, A goes now, B is
// dropped and C goes when the timer ends. Highlights wait in one slot for each strip, so lessons
// and tests do not overwrite each other.
void EBookService::saveData(const std::string& text, bool highlights, bool force, bool tests)
{
    if (!_launched || _disposed)
        return;
    if (_timer && !force) {
        if (highlights)
            _waitingHighlights[tests ? 1 : 0] = text;
        else
            _waitingData = text;
        return;
    }
    cancelTimer();
    // Started before the save, so that a further save set off by this one finds the timer running
    // and waits.
    _timer = platform::RunLoop::current().setTimeout(SAVE_TIME_LIMIT, _life.guard([this] { timerEnd(); }));
    saveNow(text, highlights, tests);
}

bool EBookService::post(const std::shared_ptr<DataLoader>& saver, const char* name, const std::string& text)
{
    if (!saver)
        return false;
    // The same loader serves every save, so it is reset before it gets new values. The result
    // tells whether there was a saver, not whether the save succeeded.
    saver->reset();
    saver->setVars({{name, text}});
    saver->load();
    return true;
}

void EBookService::saveNow(const std::string& text, bool highlights, bool tests)
{
    if (post(highlights ? _highlightsSaver : _dataSaver, highlights ? "highlights" : "userData", text))
        return;
    if (EBookModel* app = _keeper ? _keeper->getAppModel() : nullptr)
        app->internalSaveUserData(text, highlights, highlights ? std::optional<bool>(tests) : std::nullopt);
}

void EBookService::timerEnd()
{
    // Cleared first, or saveData would take the timer as still running and put the text back to
    // wait. One text goes out each time: saveData starts the timer again, and the rest follow in
    // later turns, data before highlights.
    _timer.reset();
    if (auto text = std::exchange(_waitingData, std::nullopt)) {
        saveData(*text);
        return;
    }
    for (int strip = 0; strip < 2; ++strip)
        if (auto text = std::exchange(_waitingHighlights[strip], std::nullopt)) {
            saveData(*text, true, false, strip == 1);
            return;
        }
}

void EBookService::cancelTimer()
{
    if (_timer)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(*_timer);
    _timer.reset();
}

void EBookService::forceUnsavedData()
{
    if (!_waitingData && !_waitingHighlights[0] && !_waitingHighlights[1])
        return;
    // Forcing passes over the waiting time, so up to three texts go out in a row. Each one starts
    // the timer again, which is why it is cancelled at the end.
    if (auto text = std::exchange(_waitingData, std::nullopt))
        saveData(*text, false, true);
    for (int strip = 0; strip < 2; ++strip)
        if (auto text = std::exchange(_waitingHighlights[strip], std::nullopt))
            saveData(*text, true, true, strip == 1);
    cancelTimer();
}

void EBookService::dispose()
{
    if (_disposed)
        return;
    cancelTimer();
    // Has to come before the flag below, because saveData drops every text once the service is
    // disposed.
    forceUnsavedData();
    _disposed = true;
    if (_movies)
        _movies->dispose();
    for (auto* loader : {&_userData, &_dataSaver, &_highlightsSaver})
        if (*loader)
            (*loader)->dispose();
}

} // namespace qv::ebook
