/*
 * Lists the congratulation folder once, then carries each play through load, title, fade in,
 * watching and fade out, every step started by the callback of the one before. A play asked before
 * the listing arrives is remembered and taken up when it does. Loading and being put on the stage
 * may come in either order, because both try fadeIn(), which needs a movie. Success and failure
 * both dispose first and then send the same completion event. The listing and the last pick
 * survive dispose(), so the next play reuses them.
 */
#include "components/movieplayer/CongratsPlayer.h"

#include <algorithm>
#include <cctype>

#include "constants/QVEvents.h"
#include "model/QVModel.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/movie/MovieLoader.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"
#include "testing/Debug.h"
#include "utils/QVUtils.h"

namespace qv {

using platform::Clip;
using platform::DisplayEvents;
using platform::Event;

namespace {
// Returned by reference so that madeOnce() can fill the slot and destroyInstance() can empty it.
std::shared_ptr<CongratsPlayer>& slot()
{
    static std::shared_ptr<CongratsPlayer> instance;
    return instance;
}
const char* const TITLE_FIELDS[] = {"txt_h2_r", "txt_h2_k"};
const char* const ALL_FIELDS[] = {"txt_h1_r", "txt_h1_k", "txt_h2_r", "txt_h2_k"};
} // namespace

std::shared_ptr<CongratsPlayer> CongratsPlayer::getInstance() { return madeOnce(Settings{}); }

std::shared_ptr<CongratsPlayer> CongratsPlayer::getInstance(const Settings& config) { return madeOnce(config); }

// Settings count only on the call that creates the player; later ones are ignored until
// destroyInstance().
std::shared_ptr<CongratsPlayer> CongratsPlayer::madeOnce(const Settings& config)
{
    auto& instance = slot();
    if (!instance) {
        instance.reset(new CongratsPlayer(config));
        // Must follow the reset above: weak_from_this() yields an empty pointer until a shared_ptr
        // owns the object, so the constructor cannot do this.
        instance->startListing();
    }
    return instance;
}

void CongratsPlayer::startListing()
{
    // Storage takes the package folder as a separate argument, so "package/congrats/" is cut down
    // to "congrats".
    std::string folder = _config.root;
    if (folder.rfind("package/", 0) == 0)
        folder = folder.substr(8);
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    try {
        platform::Storage::instance().list(
            platform::Storage::Folder::Package, folder,
            [this, self](const platform::FileResult& result, std::vector<platform::DirEntry> entries) {
                // The answer may come after destroyInstance(); without this check the captured
                // this would dangle.
                if (!self.lock())
                    return;
                std::vector<std::string> names;
                // A failed listing passes on an empty list, so a waiting play ends as failed
                // instead of waiting forever.
                if (result.ok)
                    for (const auto& e : entries)
                        if (!e.isDirectory)
                            names.push_back(e.name);
                listed(std::move(names));
            });
    } catch (const std::exception& e) {
        Debug::msg(std::string("CongratsPlayer: no listing: ") + e.what());
        // An empty list means listed with nothing found, while no value means not listed yet.
        // Leaving it unset would keep plays pending for good.
        _movies.emplace();
    }
}

void CongratsPlayer::destroyInstance()
{
    if (auto& instance = slot()) {
        // Others may still hold the player, so it is brought to idle before the slot lets go of
        // it.
        instance->dispose();
        instance.reset();
    }
}

CongratsPlayer::CongratsPlayer(Settings config) : _config(std::move(config)), _holder(std::make_shared<platform::Container>())
{
    moveTo(_config.area.x, _config.area.y);
    auto backdrop = std::make_shared<platform::Shape>();
    // Fully transparent: it shows nothing but gives the player the extent of the whole area.
    backdrop->drawing().beginFill(0xFFFFFF, 0);
    backdrop->drawing().drawRect(0, 0, _config.area.width, _config.area.height);
    backdrop->drawing().endFill();
    addChild(backdrop);
    // The holder's origin is where the movie's centre goes: by default 960 / 2 - 5 = 475 across
    // and 275 down.
    _holder->moveTo(_config.area.width / 2 + _config.offset.x, _config.area.height / 2 + _config.offset.y);
    addChild(_holder);

    setVisible(false);
    _stageListeners.listen(*this, DisplayEvents::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this && !takePendingPlay())
            fadeIn();
    });
    // The player is already leaving its parent here, so dispose must not remove it again.
    _stageListeners.listen(*this, DisplayEvents::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this)
            dispose(false);
    });
}

CongratsPlayer::~CongratsPlayer()
{
    // The tween's completion callback captures this, so it must not outlive the player.
    if (_fade)
        platform::Tweener::shared().kill(_fade);
}

void CongratsPlayer::listed(std::vector<std::string> names)
{
    std::vector<std::string> movies;
    for (const auto& name : names) {
        auto dot = name.rfind('.');
        if (dot == std::string::npos)
            continue;
        std::string ext = name.substr(dot + 1);
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        // Only the file's extension is lowered, so "A.SWF" matches "swf" but a fileType setting in
        // capitals would match nothing.
        if (ext == _config.fileType)
            movies.push_back(name);
    }
    // The listing's order is the folder's; keep it stable across machines.
    std::sort(movies.begin(), movies.end());
    _movies = std::move(movies);
    if (!takePendingPlay())
        fadeIn();
}

bool CongratsPlayer::takePendingPlay()
{
    if (!_pendingPlay)
        return false;
    // Cleared before the replay because playRandomMovie() sets it again if the listing is still
    // out. The true result tells the caller a play was handled, so it does not fade in itself.
    _pendingPlay = false;
    // A play asked before the list came, of a folder without a movie, ends
    // as a failed play: the lesson waits for its end.
    if (!playRandomMovie(_num, _quiz))
        failed("no congratulation movie on the device");
    return true;
}

// True also covers a play that is only queued. The number and kind are stored first because a
// queued play is repeated from them.
bool CongratsPlayer::playRandomMovie(int num, bool quiz)
{
    _num = num;
    _quiz = quiz;
    if (!_movies) {
        _pendingPlay = true;
        return true;
    }
    if (_movies->empty()) {
        _pendingPlay = false;
        return false;
    }
    // A play under way is not restarted; it only takes the new title.
    if (_movie || _loader) {
        writeTitle();
        return true;
    }
    _pendingPlay = false;
    setVisible(true);
    _loader = std::make_shared<platform::MovieLoader>(nullptr, QVModel::APP_DOMAIN);
    _loaderListeners.clear();
    _loaderListeners.listen(_loader->info(), platform::MovieLoaderEvents::COMPLETE, [this](Event&) { loaded(); });
    auto failure = [this](Event&) { failed("the movie cannot be read"); };
    _loaderListeners.listen(_loader->info(), platform::MovieLoaderEvents::IO_ERROR, failure);
    _loaderListeners.listen(_loader->info(), platform::MovieLoaderEvents::LOAD_REFUSED, failure);
    int n = int(_movies->size());
    int i = QVUtils::randomInt(0, n - 1);
    // Draws again until the pick differs from the last one. With a single movie that could never
    // end, hence n > 1.
    while (n > 1 && i == _lastMovie)
        i = QVUtils::randomInt(0, n - 1);
    _lastMovie = i;
    // A refusal here sends the completion event before this call returns, so callers should be
    // listening beforehand.
    if (!_loader->load(_config.root + (*_movies)[size_t(i)]))
        failed("nothing to load");
    return true;
}

void CongratsPlayer::loaded()
{
    auto clip = std::dynamic_pointer_cast<Clip>(_loader ? _loader->content() : nullptr);
    if (!clip) {
        failed("not a timeline movie");
        return;
    }
    for (const char* name : ALL_FIELDS)
        if (auto field = clip->childAs<platform::TextBox>(name))
            field->setSelectable(false);
    clip->setScale(_config.scale);
    clip->gotoAndStop(1);
    // Centres the configured frame on the holder, not the clip's measured size: 430 by 220 at
    // scale 1.2 gives (-258, -132).
    clip->moveTo(-(_config.frame.width * _config.scale) / 2, -(_config.frame.height * _config.scale) / 2);
    _movie = clip;
    _holder->addChild(clip);
    writeTitle();
    // Off the stage the movie waits; the ADDED_TO_STAGE listener starts the fade.
    if (stage())
        fadeIn();
}

// Number 7 gives "You're done with Lesson 7". Only the first "{num}" is replaced. The title is
// kept even without a movie, and loaded() writes it into the fields later.
void CongratsPlayer::writeTitle()
{
    std::string text = _quiz ? _config.quizPattern : _config.lessonPattern;
    if (auto at = text.find("{num}"); at != std::string::npos)
        text.replace(at, 5, std::to_string(_num));
    _title = text;
    if (!_movie)
        return;
    for (const char* name : TITLE_FIELDS)
        if (auto field = _movie->childAs<platform::TextBox>(name))
            field->setText(text);
}

void CongratsPlayer::fadeIn()
{
    if (!_movie)
        return;
    auto& tweener = platform::Tweener::shared();
    if (_fade)
        tweener.kill(_fade);
    _holder->setAlpha(0);
    platform::TweenOptions options;
    options.ease = platform::Ease::linear;
    options.onComplete = [this] {
        // The tween is over, so its id is forgotten before anything could try to kill it.
        _fade = 0;
        watch();
    };
    _fade = tweener.to(_holder, FADE_IN_SECONDS, {{"alpha", 1}}, options);
}

void CongratsPlayer::watch()
{
    if (!_movie)
        return;
    // Our playhead stays on the frame of a goto for one tick, so the first
    // tick sees frame 1 again; a stop is a frame seen twice after that.
    _lastFrame = 0;
    _movie->gotoAndPlay(1);
    _frames.clear();
    _frames.listen(*_movie, DisplayEvents::ENTER_FRAME, [this](Event& e) {
        // Clips nested in the movie may send frame events too; only the movie's own count.
        if (!_movie || e.target() != _movie.get())
            return;
        int f = _movie->currentFrame();
        // Ends on the last frame, at the optional limit, or when the playhead stands still: ticks
        // seeing 39, 40, 40 end on the second 40.
        bool ended = f >= _movie->totalFrames() || (_config.lengthLimit && f >= *_config.lengthLimit) ||
                     (_lastFrame > 0 && f == _lastFrame);
        if (!ended) {
            _lastFrame = f;
            return;
        }
        _frames.clear();
        _movie->stop();
        fadeOut();
    });
}

void CongratsPlayer::fadeOut()
{
    auto& tweener = platform::Tweener::shared();
    if (_fade)
        tweener.kill(_fade);
    platform::TweenOptions options;
    options.ease = platform::Ease::linear;
    options.onComplete = [this] {
        _fade = 0;
        // dispose() takes the player off its parent, which may hold the last reference; this one
        // keeps it alive through the dispatch.
        auto keep = std::static_pointer_cast<CongratsPlayer>(sharedSelf());
        // Comes before the event so that a listener may start the next play at once and find no
        // old movie or loader in the way.
        dispose();
        dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE));
    };
    _fade = tweener.to(_holder, FADE_OUT_SECONDS, {{"alpha", 0}}, options);
}

void CongratsPlayer::failed(const std::string& why)
{
    // Ends as a play does, or the greyed lesson would wait for good.
    Debug::msg("CongratsPlayer: " + why, true);
    auto keep = std::static_pointer_cast<CongratsPlayer>(sharedSelf());
    dispose();
    dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE));
}

void CongratsPlayer::dispose(bool leaveContainer)
{
    _frames.clear();
    if (_movie) {
        _movie->gotoAndStop(1);
        if (_movie->parent())
            _movie->parent()->removeChild(_movie.get());
        _movie.reset();
    }
    if (_fade) {
        platform::Tweener::shared().kill(_fade);
        _fade = 0;
    }
    _holder->setAlpha(1);
    // Dropped before unload() so that nothing the loader reports while unloading comes back here.
    _loaderListeners.clear();
    if (_loader) {
        _loader->unload();
        _loader.reset();
    }
    _lastFrame = -1;
    _pendingPlay = false;
    setVisible(false);
    // Leaving the stage triggers dispose(false) through the listener. That nested run finds
    // everything already reset.
    if (leaveContainer && parent())
        parent()->removeChild(this);
}

} // namespace qv
