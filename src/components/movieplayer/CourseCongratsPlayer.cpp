/*
 * Plays a local video on a black backdrop and pops a personal text over it near the end.
 * playMovie() checks the file and writes the text, the video layer fades in, and only then does
 * playback start. From there playhead events drive the text and keep pushing back a watchdog.
 * Completion, failure and a stalled video all reach finish(), which disposes and then sends the
 * completion event. A play asked off the stage is stored and repeated once the player is added to
 * one.
 */
#include "components/movieplayer/CourseCongratsPlayer.h"

#include <algorithm>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/events/Event.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/VideoPlayer.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"
#include "testing/Debug.h"

namespace qv {

using platform::DisplayEvents;
using platform::Event;
using platform::MediaEvents;

namespace {
std::shared_ptr<CourseCongratsPlayer>& slot()
{
    static std::shared_ptr<CourseCongratsPlayer> instance;
    return instance;
}
const char* const TEXT_FIELDS[] = {"txt_main", "txt_back", "txt_shadow"};

// Replaces the first occurrence only; a text without the placeholder stays as it is.
void replaceFirst(std::string& text, const std::string& what, const std::string& with)
{
    if (auto at = text.find(what); at != std::string::npos)
        text.replace(at, what.size(), with);
}
} // namespace

// The playhead time at which the text pops in, keyed by the course in the settings, not by the
// course name given to playMovie().
const std::map<std::string, double>& CourseCongratsPlayer::TEXT_TIMESTAMPS()
{
    static const std::map<std::string, double> table = {{"M3", 27}, {"PA", 28}, {"PC", 28},
                                                        {"GE", 28}, {"A1", 28}, {"A2", 28}};
    return table;
}

std::shared_ptr<CourseCongratsPlayer> CourseCongratsPlayer::getInstance() { return madeOnce(Settings{}); }

std::shared_ptr<CourseCongratsPlayer> CourseCongratsPlayer::getInstance(const Settings& config) { return madeOnce(config); }

std::shared_ptr<CourseCongratsPlayer> CourseCongratsPlayer::madeOnce(const Settings& config)
{
    // Later calls get the existing player and their settings are ignored until destroyInstance().
    auto& instance = slot();
    if (!instance)
        instance.reset(new CourseCongratsPlayer(config));
    return instance;
}

void CourseCongratsPlayer::destroyInstance()
{
    if (auto& instance = slot()) {
        instance->dispose();
        instance.reset();
    }
}

CourseCongratsPlayer::CourseCongratsPlayer(Settings config)
    : _config(std::move(config)), _videoLayer(std::make_shared<platform::Container>()),
      _textLayer(std::make_shared<platform::Container>())
{
    if (_config.source.empty())
        _config.source = ::qv::Config::congratsFilePath();
    moveTo(_config.area.x, _config.area.y);
    auto backdrop = std::make_shared<platform::Shape>();
    backdrop->drawing().beginFill(0x000000, 1);
    backdrop->drawing().drawRect(0, 0, _config.area.width, _config.area.height);
    backdrop->drawing().endFill();
    auto& classes = QVModel::APP_DOMAIN ? *QVModel::APP_DOMAIN : platform::ClassLibrary::instance();
    _text = classes.createAs<platform::Clip>("course_congrats_text_movie");
    // An empty clip stands in so that _text is never null. Its fields are then not found and the
    // video plays without text.
    if (!_text)
        _text = std::make_shared<platform::Clip>();
    textToStart();
    _textLayer->moveTo(_config.offset.x, _config.offset.y);
    _textLayer->addChild(_text);
    // Order of adding is order of depth: backdrop, then video, then text on top.
    addChild(backdrop);
    addChild(_videoLayer);
    addChild(_textLayer);
    setVisible(false);
    _stageListeners.listen(*this, DisplayEvents::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this && _pendingPlay) {
            _pendingPlay = false;
            // Hands over the stored members by reference, and playMovie() assigns them back to
            // themselves, which std::string permits.
            playMovie(_student, _course, _delay);
        }
    });
    _stageListeners.listen(*this, DisplayEvents::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this)
            dispose(false);
    });
}

CourseCongratsPlayer::~CourseCongratsPlayer()
{
    // The watchdog and the fade callbacks capture this, so none may remain once the player is
    // gone.
    cancelWatchdog();
    platform::Tweener::shared().killTweensOf(_videoLayer.get());
    platform::Tweener::shared().killTweensOf(_text.get());
}

void CourseCongratsPlayer::textToStart()
{
    // A running tween would otherwise overwrite the values set below on its next step.
    platform::Tweener::shared().killTweensOf(_text.get());
    _text->setScale(0);
    _text->setAlpha(1);
    // Starts low so that popIn() can raise it to the middle: in an area 550 high, from 467.5 up to
    // 275.
    _text->moveTo(_config.area.width / 2, _config.area.height * 0.85);
}

bool CourseCongratsPlayer::playMovie(const std::string& student, const std::string& course, double delay)
{
    std::optional<std::string> file;
    try {
        file = platform::Storage::instance().nativePath(platform::Storage::Folder::Storage, _config.source);
    } catch (const std::exception&) {
    }
    std::error_code ec;
    // Returns before any state changes, so false means nothing was started and no event will
    // follow. The error_code overload reports trouble without throwing.
    if (!file || !std::filesystem::is_regular_file(*file, ec))
        return false;
    _student = student;
    _course = course;
    _delay = delay;
    _textValue = _config.pattern;
    replaceFirst(_textValue, "{STUDENT}", student);
    replaceFirst(_textValue, "{PRODUCT}", course);
    for (const char* name : TEXT_FIELDS)
        if (auto field = _text->childAs<platform::TextBox>(name))
            field->setText(_textValue);
    textToStart();
    _textLaunched = false;
    _textHidden = false;
    if (!stage()) {
        _pendingPlay = true;
        return true;
    }
    // A video already under way is not restarted. It only gets the new text, which pops in again
    // because the flags were just reset.
    if (_video && _video->hasSource())
        return true;
    _pendingPlay = false;
    setVisible(true);
    _videoListeners.clear();
    if (_video)
        _videoLayer->removeChild(_video.get());
    _video = std::make_shared<platform::VideoPlayer>(int(_config.area.width), int(_config.area.height));
    // Listeners go on before load(), so a failure reported during loading is not missed.
    _videoListeners.listen(*_video, MediaEvents::VIDEO_COMPLETE, [this](Event&) { completed(); });
    _videoListeners.listen(*_video, MediaEvents::VIDEO_PLAYHEAD, [this](Event& e) {
        auto* v = dynamic_cast<platform::ValueEvent*>(&e);
        const double* t = v ? v->valueAs<double>() : nullptr;
        // Asks the video itself when the event carries no number.
        playhead(t ? *t : _video->playheadTime());
    });
    _videoListeners.listen(*_video, MediaEvents::VIDEO_FAILED, [this](Event&) {
        Debug::msg("CourseCongratsPlayer: the video cannot be played", true);
        finish();
    });
    _videoLayer->addChild(_video);
    _video->load(*file);
    fadeIn(delay);
    return true;
}

void CourseCongratsPlayer::fadeIn(double delay)
{
    auto& tweener = platform::Tweener::shared();
    tweener.killTweensOf(_videoLayer.get());
    _videoLayer->setAlpha(0);
    platform::TweenOptions options;
    options.ease = platform::Ease::linear;
    options.delay = delay;
    options.onComplete = [this] {
        // dispose() kills this tween, but a failure reported inside load() would dispose before
        // the tween exists, and the fade would then end with no video.
        if (!_video)
            return;
        _video->play();
        // Armed only once playback starts, so the delay and the fade do not count as lack of
        // progress.
        armWatchdog();
    };
    tweener.to(_videoLayer, SHOW_TIME, {{"alpha", 1}}, options);
}

void CourseCongratsPlayer::armWatchdog()
{
    // Each call restarts the full wait, so the timer fires only after a whole NO_PROGRESS_LIMIT_MS
    // without a playhead event.
    cancelWatchdog();
    _watchdog = platform::RunLoop::current().setTimeout(NO_PROGRESS_LIMIT_MS, [this] {
        _watchdog = 0;
        Debug::msg("CourseCongratsPlayer: the video makes no progress", true);
        finish();
    });
}

void CourseCongratsPlayer::cancelWatchdog()
{
    if (_watchdog) {
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(_watchdog);
        _watchdog = 0;
    }
}

void CourseCongratsPlayer::playhead(double t)
{
    armWatchdog();
    auto it = TEXT_TIMESTAMPS().find(_config.course);
    // A course missing from the table uses 0, so its text appears with the first playhead event.
    double t0 = it == TEXT_TIMESTAMPS().end() ? 0 : it->second;
    double total = _video ? _video->totalTime() : 0;
    // The two flags let each change happen once per play, though playhead events keep coming. The
    // text must have been shown before it can be hidden.
    if (t >= t0 && !_textLaunched) {
        _textLaunched = true;
        popIn();
    } else if (_textLaunched && !_textHidden && total - t <= HIDE_TEXT_BEFORE_END) {
        _textHidden = true;
        auto& tweener = platform::Tweener::shared();
        // Only alpha tweens are killed, so a pop still running finishes its movement.
        tweener.killTweensOf(_text.get(), {"alpha"});
        // Takes at most half of the closing window, so the text can be gone before the video ends.
        tweener.to(_text, std::min(HIDE_TEXT_BEFORE_END / 2, 0.3), {{"alpha", 0}});
    }
}

// Three tweens queued by delay: a stretched rise for 0.4, a squash for 0.175, then a settle at
// full size from 0.4 + 0.175 = 0.575. Changing one duration means changing the delays after it.
void CourseCongratsPlayer::popIn()
{
    textToStart();
    auto& tweener = platform::Tweener::shared();
    platform::TweenOptions first;
    first.ease = platform::Ease::linear;
    tweener.to(_text, 0.4, {{"y", _config.area.height / 2}, {"scaleX", 0.9}, {"scaleY", 1.1}}, first);
    platform::TweenOptions second;
    second.ease = platform::Ease::quadIn;
    second.delay = 0.4;
    tweener.to(_text, 0.175, {{"scaleX", 1.1}, {"scaleY", 0.9}}, second);
    platform::TweenOptions third;
    third.ease = platform::Ease::quadOut;
    third.delay = 0.575;
    tweener.to(_text, 0.11, {{"scaleX", 1}, {"scaleY", 1}}, third);
}

void CourseCongratsPlayer::completed()
{
    // No more progress is expected during the fade-out, so a timer left running could end it
    // early.
    cancelWatchdog();
    auto& tweener = platform::Tweener::shared();
    tweener.killTweensOf(_videoLayer.get());
    platform::TweenOptions options;
    options.ease = platform::Ease::linear;
    options.onComplete = [this] { finish(); };
    tweener.to(_videoLayer, HIDE_TIME, {{"alpha", 0}}, options);
}

void CourseCongratsPlayer::finish()
{
    // dispose() may drop the parent's reference, possibly the last; this one keeps the player
    // alive until the event is sent. Disposing first lets a listener start a new play straight
    // away.
    auto keep = std::static_pointer_cast<CourseCongratsPlayer>(sharedSelf());
    dispose();
    dispatch(std::string(QVEvents::EVENT_VIEW_LESSON_CONGRATS_COMPLETE));
}

void CourseCongratsPlayer::dispose(bool leaveContainer)
{
    cancelWatchdog();
    // Cleared before stop() and close() so that events they cause cannot lead back into finish().
    _videoListeners.clear();
    if (_video) {
        _video->stop();
        _video->close();
        if (_video->parent())
            _video->parent()->removeChild(_video.get());
        // Dropped on the next turn: this may run inside the video's own event.
        auto video = std::move(_video);
        // The posted task holds the last reference made here. Without a run loop the video is
        // released at the end of this block.
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->post([video] {});
    }
    platform::Tweener::shared().killTweensOf(_videoLayer.get());
    _videoLayer->setAlpha(1);
    _pendingPlay = false;
    _textLaunched = false;
    _textHidden = false;
    textToStart();
    setVisible(false);
    // Removal from the stage calls dispose(false) again through the listener; by then _video is
    // null and the state is already at rest.
    if (leaveContainer && parent())
        parent()->removeChild(this);
}

} // namespace qv
