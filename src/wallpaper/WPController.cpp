/*
 * Picks the wallpaper the preferences allow, loads it from the storage folder and hands it to the
 * screen as one display item. Pictures are read as bytes, decoded and put into the shape, while
 * movies go through a loader; both end in loaded, which runs the callback and sends the event.
 * Each load first stops the old buddy and silences the old loader, so a late result can't replace
 * a newer wallpaper. The buddy doesn't start by itself: initReactions has to be called once the
 * movie is there. The stored preference also supplies the notecard's colour.
 */
#include "wallpaper/WPController.h"

#include <algorithm>
#include <stdexcept>

#include "constants/Config.h"
#include "constants/Layout.h"
#include "constants/QVEvents.h"
#include "downloading/ContentPaths.h"
#include "model/QVModel.h"
#include "model/data/WallpaperConfig.h"
#include "model/submodels/CourseConfigData.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"
#include "platform/movie/MovieImageDecoder.h"
#include "platform/movie/MovieLoader.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "utils/QVUtils.h"
#include "wallpaper/IWallpaperNotecard.h"

namespace qv {

namespace {

// The instance sits behind a function so that exists can look for it without creating it.
std::unique_ptr<WPController>& holder()
{
    static std::unique_ptr<WPController> instance;
    return instance;
}

std::string lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can give for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The extensions a wallpaper file may have: pictures and our data-only movies.
bool allowedExtension(const std::string& ext)
{
    const std::string l = lower(ext);
    return l == "jpg" || l == "jpeg" || l == "png" || l == Config::MOVIE_EXT;
}

platform::Storage* storageOrNull()
{
    // A logic_error from instance() is taken to mean that there is no storage, and callers get
    // null to test instead.
    try {
        return &platform::Storage::instance();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

int64_t nowMs()
{
    auto* loop = platform::RunLoop::currentOrNull();
    return loop ? loop->now() : 0;
}

} // namespace

WPController& WPController::getInstance()
{
    // Created on first use, and again after destroyInstance, so references from before that call
    // must not be kept.
    auto& instance = holder();
    if (!instance)
        instance.reset(new WPController());
    return *instance;
}

bool WPController::exists() { return holder() != nullptr; }

void WPController::destroyInstance() { holder().reset(); }

WPController::WPController()
    : _wallpaperLoader(std::make_shared<platform::MovieLoader>()), _wallpaperShape(std::make_shared<platform::Container>()),
      _reactions(this)
{
    _wallpaperShape->setName("wallpaperShape");
}

WPController::~WPController()
{
    // The life token ends first, so a file read still under way finds it expired and leaves this
    // object alone. The listeners go before the loader is unloaded, so that unloading can't call
    // back in here.
    _life.end();
    _loaderListeners.clear();
    _reactions.dispose();
    if (_wallpaperLoader)
        _wallpaperLoader->unload();
}

bool WPController::isPlainFileName(const std::string& name) { return ContentPaths::isPlainName(name); }

std::pair<std::string, std::string> WPController::chooseWallpaper(const UserPreference& prefs) const
{
    const std::pair<std::string, std::string> fallback{std::string(Config::DEFAULT_WALLPAPER),
                                                       std::string(Config::WALLPAPER_EXT)};
    const std::string allowed = prefs.wallpapersAllowed();
    const std::string name = prefs.wallpaper();
    const std::string ext = prefs.wallpaperExt();
    // "None" forces the default wallpaper, while "simple" rules out movies but lets pictures
    // through.
    if (allowed == UserPreference::WALLPAPER_ALLOW_NONE
        || (allowed == UserPreference::WALLPAPER_ALLOW_SIMPLE && lower(ext) == Config::MOVIE_EXT))
        return fallback;
    // Names from the preferences come from outside: only a plain name of the
    // course's own table, with that wallpaper's kind of file, is loaded.
    if (!isPlainFileName(name) || !isPlainFileName(ext) || !allowedExtension(ext))
        return fallback;
    // Without a table nothing matches and the default is used. The name must match exactly and the
    // extension in any case, so "JPG" matches "jpg"; the preference's own spelling is returned and
    // becomes part of the file name.
    for (const auto& w : _table ? _table() : std::vector<std::shared_ptr<WallpaperConfig>>{})
        if (w && w->name && *w->name == name && w->ext && lower(*w->ext) == lower(ext))
            return {name, ext};
    return fallback;
}

void WPController::loadWallpaper(const UserPreference& prefs)
{
    // Stop has to come before dispose: it needs the engine that dispose drops, and it clears the
    // marks that would block the next start.
    _reactions.stop();
    _reactions.dispose();
    // The old loader goes quietly; only the newest load reports.
    _loaderListeners.clear();
    // The old loader may still hang in the screen's display tree, so it is taken out before being
    // replaced.
    if (_wallpaperLoader && _wallpaperLoader->parent())
        _wallpaperLoader->parent()->removeChild(_wallpaperLoader.get());
    _wallpaperLoader = std::make_shared<platform::MovieLoader>();
    _wallpaperLoader->setName("wallpaperLoader");
    // Each load gets its own number, by which pictureRead recognises a read that a newer load has
    // overtaken.
    const int load = ++_load;

    auto [name, ext] = chooseWallpaper(prefs);
    auto* storage = storageOrNull();
    std::string file = std::string(Config::LOCAL_WALLPAPER_DOWNLOADS) + name + "." + ext;
    // A file that isn't in the storage folder is swapped for the default wallpaper. The default
    // itself isn't looked up, so its absence shows up as a load error.
    if (!storage || !storage->exists(platform::Storage::Folder::Storage, file)) {
        name = std::string(Config::DEFAULT_WALLPAPER);
        ext = std::string(Config::WALLPAPER_EXT);
        file = std::string(Config::LOCAL_WALLPAPER_DOWNLOADS) + name + "." + ext;
    }
    _wallpaperName = name;
    // Buddies belong to movie wallpapers in math courses. The ID is set after the fallback above,
    // so it names the wallpaper really being loaded.
    _useReactions = ext == Config::MOVIE_EXT && QVUtils::isMathProduct(Config::COURSE_ID);
    if (_useReactions)
        _reactions.setID(_wallpaperName);
    dyeNotecard();
    _wallpaperShape->removeChildren();
    _picture = lower(ext) != Config::MOVIE_EXT;
    if (_picture) {
        if (!storage) {
            Debug::msg("error loading wallpaper: no storage folder", true);
            return;
        }
        // The read may finish after this controller is gone or after another load has begun. The
        // token guards the first case and the load number the second.
        storage->readFile(platform::Storage::Folder::Storage, file,
                          [this, load, alive = _life.watch()](const platform::FileResult& result, std::string bytes) {
                              if (!alive.expired())
                                  pictureRead(load, result.ok, bytes, result.message);
                          });
        return;
    }
    // A movie of our data-only format: nothing in it runs as code.
    _loaderListeners.listen(_wallpaperLoader->info(), platform::MovieLoaderEvents::COMPLETE,
                            [this](platform::Event&) { loaded(); });
    // Builds a handler that logs its prefix, followed by the event's text if the event carries a
    // string. A failed load doesn't reach loaded, so neither callback nor event follows.
    auto failed = [](const char* what) {
        return [what](platform::Event& e) {
            std::string text;
            if (auto* v = dynamic_cast<platform::ValueEvent*>(&e))
                if (const auto* t = v->valueAs<std::string>())
                    text = *t;
            Debug::msg(std::string(what) + text, true);
        };
    };
    _loaderListeners.listen(_wallpaperLoader->info(), platform::MovieLoaderEvents::IO_ERROR,
                            failed(">>>>mainMovieLoader_eventLoadError "));
    _loaderListeners.listen(_wallpaperLoader->info(), platform::MovieLoaderEvents::LOAD_REFUSED,
                            failed("security error event"));
    // The time in the query makes the address differ from one load to the next; without a run loop
    // it is 0.
    if (!_wallpaperLoader->load(file + "?cbrk=" + std::to_string(nowMs())))
        Debug::msg("error loading wallpaper:" + file, true);
}

void WPController::pictureRead(int load, bool ok, const std::string& bytes, const std::string& message)
{
    // Reads of older loads are dropped: if load 1 finishes once load 2 has begun, 1 != 2 and its
    // picture is ignored.
    if (load != _load)
        return;
    std::string error;
    auto pixels =
        ok ? platform::MovieImageDecoder::decodeShown(bytes, {Layout::DEFAULT_WIDTH, Layout::DEFAULT_HEIGHT}, &error)
           : nullptr;
    // A failed read reports the storage's message, a failed decode the decoder's. Either way the
    // shape stays empty and wallpaperItem gives null.
    if (!pixels) {
        Debug::msg(">>>>mainMovieLoader_eventLoadError " + (ok ? error : message), true);
        return;
    }
    auto picture = std::make_shared<platform::Bitmap>(pixels, true);
    picture->setName("wallpaperBitmap");
    _wallpaperShape->removeChildren();
    _wallpaperShape->addChild(picture);
    loaded();
}

void WPController::loaded()
{
    // The callback runs before the event goes out. It stays stored, so later loads run it too
    // until loadNewWallPaper replaces it; calling that without an argument clears it.
    if (_loadNewWPCallback)
        _loadNewWPCallback();
    dispatch(std::string(QVEvents::EVENT_VIEW_WALLPAPER_LOADED), true);
}

void WPController::loadNewWallPaper(Callback callback)
{
    _loadNewWPCallback = std::move(callback);
    // Before any preference has been stored, a default one is used.
    loadWallpaper(_userPreference.value_or(UserPreference()));
}

// Stores the preference and dyes the card but loads nothing; a load has to be asked for
// separately.
void WPController::init(const UserPreference& prefs)
{
    _userPreference = prefs;
    dyeNotecard();
}

void WPController::dyeNotecardOf(std::weak_ptr<IWallpaperNotecard> notecard)
{
    // The card is not dyed here; that waits for the next init or load.
    _notecard = std::move(notecard);
}

void WPController::dyeNotecard()
{
    if (!_userPreference)
        return;
    // The card is held weakly, so one that is gone is skipped. The mask keeps the lower 24 bits:
    // 0xFF336699 becomes 0x336699.
    if (auto card = _notecard.lock())
        card->dyeNotecard(static_cast<uint32_t>(_userPreference->wallpaperColor()) & 0xFFFFFF);
}

// Null for a picture, before the loader has content, and for content that isn't a clip.
std::shared_ptr<platform::Clip> WPController::movie() const
{
    if (_picture || !_wallpaperLoader)
        return nullptr;
    return std::dynamic_pointer_cast<platform::Clip>(_wallpaperLoader->content());
}

void WPController::initReactions()
{
    if (!_useReactions)
        return;
    // Called before the movie has loaded, this does nothing and isn't made up for later, so call
    // it after the loaded event.
    if (auto m = movie())
        _reactions.start(m);
}

void WPController::unloadWallpaper()
{
    if (_wallpaperLoader)
        _wallpaperLoader->unload();
    _wallpaperShape->removeChildren();
}

// The picture mark is set when a load begins, so the child count tells whether the picture has
// really arrived.
bool WPController::isStaticBackground() const { return _picture && _wallpaperShape->numChildren() > 0; }

// A picture is shown through its shape and a movie through its loader. Null means that nothing is
// ready to show yet, or that the load failed.
std::shared_ptr<platform::DisplayItem> WPController::wallpaperItem() const
{
    if (isStaticBackground())
        return _wallpaperShape;
    if (movie())
        return _wallpaperLoader;
    return nullptr;
}

} // namespace qv
