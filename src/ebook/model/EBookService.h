#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "ebook/main/EBookConfig.h"
#include "ebook/constants/ServiceKeys.h"
#include "ebook/utils/MoviesLoader.h"
#include "platform/core/RunLoop.h"
#include "platform/core/LifeToken.h"

namespace qv {
class DataLoader;
class DataLoaderConfig;
} // namespace qv

namespace qv::platform {
class Storage;
}

namespace qv::ebook {

class LoaderFactory;
class ModelsKeeper;
class MoviesVO;

// Loads the textbook description and the page movies, hands the records to the
// models and the saved reader data to the state model, then passes the reader's
// saves on, at most one a second.
class EBookService {
public:
    static constexpr int SAVE_TIME_LIMIT = 1000;
    static constexpr const char* COURSE_DATA = "course-data";
    static constexpr const char* COURSE_CONTENT = ServiceKeys::COURSE_CONTENT;
    static constexpr const char* EBOOK_DATA = "ebook-data";

    // The page loader is made through the registry (one of its own without one).
    EBookService(ModelsKeeper* keeper, EBookConfig config, platform::Storage* storage = nullptr,
                 LoaderFactory* loaders = nullptr);
    ~EBookService();

    void init();
    // Reader data (highlights false) or one strip's highlights (tests names the
    // strip they were made on); a request before launch is ignored.
    void saveData(const std::string& text, bool highlights = false, bool force = false, bool tests = false);
    void forceUnsavedData();
    void dispose();

    bool isLaunched() const { return _launched; }
    MoviesLoader* moviesLoader() const { return _movies.get(); }
    std::shared_ptr<MoviesVO> movies() const { return _moviesVO; }
    const std::string& descriptionError() const { return _descriptionError; }

private:
    void descriptionRead(bool ok, std::string text, const std::string& message);
    std::shared_ptr<MoviesLoader> createMovies(const MoviesLoaderConfig& config);
    std::shared_ptr<DataLoader> createData(const DataLoaderConfig& config);
    // Posts the text under the name through the saver; false without one.
    bool post(const std::shared_ptr<DataLoader>& saver, const char* name, const std::string& text);
    void check();
    void saveNow(const std::string& text, bool highlights, bool tests);
    void timerEnd();
    void cancelTimer();

    ModelsKeeper* _keeper;
    EBookConfig _config;
    platform::Storage* _storage;
    LoaderFactory* _loaders;
    std::shared_ptr<MoviesLoader> _movies;
    std::shared_ptr<MoviesVO> _moviesVO;
    // Only where the settings give their addresses: the saved data and its two savers.
    std::shared_ptr<DataLoader> _userData, _dataSaver, _highlightsSaver;
    bool _userDataFailed = false;
    std::optional<std::string> _description;
    std::string _descriptionError;
    bool _inited = false, _launched = false, _disposed = false;
    std::optional<platform::RunLoop::TimerId> _timer;
    std::optional<std::string> _waitingData;
    // One waiting highlights text per strip: book, tests.
    std::array<std::optional<std::string>, 2> _waitingHighlights;
    LifeToken _life;
};

} // namespace qv::ebook
