/*
 * Plays one congratulation movie at a time and removes the popup when the movie ends. getCongrats
 * draws a number, creates that movie and listens to its frames; onFrame writes the lesson number
 * once at the labelled frame and acts on the last one. The number comes from a bag that is
 * refilled when empty.
 */
#include "popups/PopupCongrats.h"

#include <algorithm>
#include <random>

#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"

namespace qv {

using platform::Clip;

namespace {

std::shared_ptr<PopupCongrats>& instanceSlot()
{
    static std::shared_ptr<PopupCongrats> instance;
    return instance;
}

} // namespace

std::shared_ptr<PopupCongrats> PopupCongrats::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot = std::make_shared<PopupCongrats>();
    return slot;
}

bool PopupCongrats::exists() { return instanceSlot() != nullptr; }

void PopupCongrats::destroyInstance() { instanceSlot().reset(); }

PopupCongrats::PopupCongrats()
    : _draw([](int bound) {
          // The distribution includes both ends, hence bound - 1. The engine is seeded once and
          // shared by all instances.
          static std::mt19937 engine{std::random_device{}()};
          return std::uniform_int_distribution<int>(0, bound - 1)(engine);
      })
{
}

PopupCongrats::~PopupCongrats()
{
    unload();
}

// With 2 shown last and the bag empty, the bag becomes {1, 3}. A draw of 1 picks 3, then 2 joins,
// leaving {1, 2} for the next two calls. The modulo keeps the index in range whatever a custom
// draw returns.
int PopupCongrats::nextNumber()
{
    if (_bag.empty()) {
        for (int n = 1; n <= CONGRATS_COUNT; ++n)
            if (n != _last)
                _bag.push_back(n);
        // The one shown last joins the new round after its first draw.
        const int pick = _bag[size_t(_draw(int(_bag.size()))) % _bag.size()];
        _bag.erase(std::find(_bag.begin(), _bag.end(), pick));
        if (_last)
            _bag.push_back(_last);
        return _last = pick;
    }
    const int pick = _bag[size_t(_draw(int(_bag.size()))) % _bag.size()];
    _bag.erase(std::find(_bag.begin(), _bag.end(), pick));
    return _last = pick;
}

void PopupCongrats::getCongrats()
{
    unload();
    const std::string name = CLASS_PREFIX + std::to_string(nextNumber());
    std::string error;
    _movie = platform::ClassLibrary::instance().createAs<Clip>(name, &error);
    if (!_movie) {
        Debug::msg("PopupCongrats: " + error);
        return;
    }
    _written = false;
    _movie->gotoAndPlay(1);
    _frames.listen(*_movie, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    addChild(_movie);
}

void PopupCongrats::onFrame()
{
    if (!_movie)
        return;
    if (_movie->currentFrameLabel() == SHOW_LESSON) {
        // The flag is set before the source is asked, so the source is asked once per movie, even
        // if it has no lesson.
        if (!_written) {
            _written = true;
            if (auto lesson = _lessonSource ? _lessonSource() : std::nullopt)
                writeLesson(*_movie, *lesson);
        }
        return;
    }
    if (_movie->currentFrame() < _movie->totalFrames())
        return;
    // The end: the movie stops on its last frame and goes.
    _movie->stop();
    _frames.clear();
    // Removes only itself: another popup shown by the manager stays. keep holds this object until
    // removePopup has returned.
    if (auto manager = owner(); manager && manager->popupWindow().get() == this) {
        auto keep = sharedSelf();
        manager->removePopup();
    }
}

void PopupCongrats::writeLesson(Clip& movie, const Lesson& lesson)
{
    if (lesson.number < 0)
        return;
    const std::string digits = std::to_string(lesson.number);
    auto text = movie.childAs<Clip>("mytext");
    if (!text)
        return;
    // Quiz 12 goes to frame "quiz2", then myDigit1 to frame 3 and myDigit2 to frame 4, since digit
    // 0 sits on frame 2. The frame is constructed before its digit clips are looked up.
    text->gotoAndStop((lesson.quiz ? "quiz" : "lesson") + std::to_string(digits.size()));
    text->constructFrame();
    for (size_t i = 0; i < digits.size(); ++i)
        if (auto digit = text->childAs<Clip>("myDigit" + std::to_string(i + 1)))
            digit->gotoAndStop(digits[i] - '0' + 2);
}

void PopupCongrats::unload()
{
    if (!_movie)
        return;
    // _movie is emptied first, so a nested call finds nothing to do.
    auto movie = std::move(_movie);
    _movie = nullptr;
    _frames.clear();
    movie->stop();
    if (movie->parent() == this)
        removeChild(movie.get());
}

} // namespace qv
