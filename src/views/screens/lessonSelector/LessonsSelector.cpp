/*
 * Runs the lesson book: two pages show the entries at positions _book.page and _book.page + 1, and
 * buttons, arrow keys, bookmark tabs, slider and dragging move to another spread. setData fills
 * the position map and opens the book. A turn then goes through checkUpdate and leafBook, which
 * starts the two rotators, and turnEnded redraws the settled spread and unlocks input. Positions
 * count from 1 while lastLesson() is a zero-based index, so the last lesson sits at position
 * lastLesson() + 1, and spreads start at even positions.
 */
#include "views/screens/lessonSelector/LessonsSelector.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "model/data/LessonGrade.h"
#include "model/data/ReportCard.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/KeyEvent.h"
#include "views/base/ScreenUtils.h"
#include "views/screens/lessonSelector/LessonSelectorPage.h"
#include "views/screens/lessonSelector/LessonSelectorSlider.h"
#include "views/screens/lessonSelector/LessonsSelectorAreaDragger.h"
#include "views/screens/lessonSelector/PageRotator.h"

namespace qv {

namespace {

// Turns the zero-based last-lesson index into its spread. Index 4 is position 5 and gives spread
// 4, showing 4 and 5; index 5 is position 6 and gives spread 6.
int roundUpToEven(int n) { return n % 2 == 0 ? n : n + 1; }

// The mode is a callback that may be unset, which counts as normal quality.
bool lowQuality() { return Config::isLowQualityMode && Config::isLowQualityMode(); }

template <typename T = platform::DisplayItem>
std::shared_ptr<T> required(const platform::Container& body, const char* name)
{
    auto child = body.childAs<T>(name);
    if (!child)
        throw std::logic_error(std::string("lesson book: the body clip has no ") + name);
    return child;
}

} // namespace

LessonsSelector::LessonsSelector(std::shared_ptr<platform::Clip> body) : _body(std::move(body))
{
    if (!_body)
        throw std::logic_error("lesson book: no body clip");
    _leftPage = std::make_unique<LessonSelectorPage>(required<platform::Clip>(*_body, "leftPage"), true);
    _rightPage = std::make_unique<LessonSelectorPage>(required<platform::Clip>(*_body, "rightPage"), false);
    for (LessonSelectorPage* page : {_leftPage.get(), _rightPage.get()})
        _listeners.listen(*page, LessonSelectorPage::EVENT_SELECT, [this, page](platform::Event&) { confirm(*page); });

    _markLeft = required<platform::Clip>(*_body, "underMarkLeft");
    _markRight = required<platform::Clip>(*_body, "underMarkRight");
    _rewind = required(*_body, "rewind");
    _forward = required(*_body, "forward");
    for (const auto& tab : {_markLeft, _markRight}) {
        tab->setVisible(false);
        // The tabs rest on their last frame; markTick plays them from frame 1.
        tab->gotoAndStop(tab->totalFrames());
        tab->setMouseChildren(false);
        tab->setButtonMode(true);
    }
    _listeners.listen(*_markLeft, platform::InputEvents::CLICK, [this](platform::Event&) { pressTab(false); });
    _listeners.listen(*_markRight, platform::InputEvents::CLICK, [this](platform::Event&) { pressTab(true); });
    for (const auto& button : {_rewind, _forward}) {
        if (auto* c = dynamic_cast<platform::Container*>(button.get()))
            c->setMouseChildren(false);
        button->setButtonMode(true);
    }
    _listeners.listen(*_rewind, platform::InputEvents::CLICK, [this](platform::Event&) { rewind(); });
    _listeners.listen(*_forward, platform::InputEvents::CLICK, [this](platform::Event&) { forward(); });

    _leftRotator = std::make_unique<PageRotator>(*_leftPage, true);
    _rightRotator = std::make_unique<PageRotator>(*_rightPage, false);
    for (PageRotator* rotator : {_leftRotator.get(), _rightRotator.get()}) {
        _listeners.listen(*rotator, PageRotator::EVENT_COMPLETE, [this](platform::Event&) { turnEnded(); });
        if (_settings.is3D)
            rotator->set3D();
        if (!Config::DESKTOP_VERSION)
            rotator->setMobile();
    }

    _dragger = std::make_shared<LessonsSelectorAreaDragger>(
        required(*_body, "hit"),
        std::vector<std::shared_ptr<platform::DisplayItem>>{_leftPage->getContent(), _rightPage->getContent()});
    _dragger->init(*_leftRotator, *_rightRotator, *_leftPage, *_rightPage, _book,
                   {
                       .render = [this](int l, int r, bool passing) { renderPages(l, r, passing); },
                       .updateBookmarks = [this](bool d, bool t, bool b) { updateBookmarks(d, t, b); },
                       .enableContent = [this](bool on) { enableContent(on); },
                       .checkUpdate = [this](int target) { return checkUpdate(target); },
                       .lastLesson = [this] { return lastLesson(); },
                   });
    _dragger->setMoveUpTime(_settings.moveUpTime);
    if (_settings.draggable) {
        // Dragging is switched on once the body is on a stage. If it isn't there yet, its arrival
        // is awaited, and events aimed at another object are ignored.
        if (_body->stage())
            _dragger->enable();
        else
            _listeners.listen(*_body, platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event& e) {
                if (e.target() == _body.get())
                    _dragger->enable();
            });
    }
}

LessonsSelector::~LessonsSelector() { dispose(); }

platform::DisplayItem* LessonsSelector::part(const char* name) const { return _body->childByName(name).get(); }

int LessonsSelector::count() const { return _card ? static_cast<int>(_card->gradeList().size()) : 0; }

int LessonsSelector::lastLesson() const { return _card ? _card->lastLessonWorkedOnIndx() : 0; }

bool LessonsSelector::isTurning() const { return _leftRotator->isAnimating() || _rightRotator->isAnimating(); }

// Loads a report card, or refreshes the one shown. The slider is rebuilt each time for the new
// lesson count, while pages, rotators and dragger are kept. A null card is ignored and leaves the
// current one in place.
void LessonsSelector::setData(std::shared_ptr<ReportCard> card, std::shared_ptr<UserPreference> preferences)
{
    if (_disposed || !card)
        return;
    const bool hadCard = _card != nullptr;
    _card = std::move(card);
    _preferences = std::move(preferences);
    _dragger->setData(_settings, _card);

    // The old slider must let go of the clip before a new one listens on it, or one press would be
    // handled twice.
    _sliderListeners.clear();
    if (_slider)
        _slider->dispose();
    _slider.reset();

    _lessons.clear();
    UserPreference none;
    _card->checkLessonsLock(_preferences ? *_preferences : none, &_lessons);

    // A refresh stays on the open spread. The first card, or the first after resetData, opens the
    // book at the last lesson worked on.
    _book.page = hadCard ? _book.page : roundUpToEven(lastLesson());
    renderSpread();

    _slider = std::make_unique<LessonSelectorSlider>(required<platform::Clip>(*_body, "slider"));
    _slider->getTotalLessons(count());
    _sliderListeners.listen(*_slider, LessonSelectorSlider::LESSON_SLIDING, [this](platform::Event&) { sliding(); });
    _sliderListeners.listen(*_slider, LessonSelectorSlider::STOP_DRAG,
                            [this](platform::Event&) { sliderTurn(_slider->dragDongle->x()); });
    // Done after the listeners are attached, so that the LESSON_SLIDING it sends already fetches
    // the name for the bubble.
    _slider->updateDraggerPosition(_book.page);
    pageUpdated();
    listenKeys();
}

// Keys are heard on the stage, so this does nothing until the body is on one. setData calls it
// every time, and the first check keeps a second listener from being added.
void LessonsSelector::listenKeys()
{
    if (!_keyListener.empty())
        return;
    auto* stage = _body->stage();
    if (!stage)
        return;
    _keyListener.listen(*stage, platform::InputEvents::KEY_UP, [this](platform::Event& e) {
        auto* key = dynamic_cast<platform::KeyEvent*>(&e);
        // The stage goes on sending keys after the body has left it, and those must not turn the
        // book.
        if (!key || !_body->stage())
            return;
        if (key->keyCode() == KEY_RIGHT)
            forward();
        else if (key->keyCode() == KEY_LEFT)
            rewind();
    });
}

// Drops the card but leaves the pages as drawn. Without a card the turning methods refuse to act,
// and the next setData counts as a first one.
void LessonsSelector::resetData() { _card.reset(); }

void LessonsSelector::update()
{
    if (_card)
        renderSpread();
}

// Draws any two positions, not just a real spread, since leafBook needs mixed pairs. A position
// missing from the map yields a null entry, which hides that page.
void LessonsSelector::renderPages(int left, int right, bool passing)
{
    if (_book.page < 0)
        _book.page = 0;
    auto entry = [this](int position) -> std::shared_ptr<LessonGrade> {
        auto it = _lessons.find(position);
        return it == _lessons.end() ? nullptr : it->second;
    };
    _leftPage->setInfo(left, entry(left), passing);
    _rightPage->setInfo(right, entry(right), passing);
}

void LessonsSelector::pageUpdated()
{
    const int page = _book.page;
    _leftPage->updateStack(page, count());
    _rightPage->updateStack(page, count());
    // Spread 0 is the first, so there is nothing to rewind to. Forward needs an entry at page + 2,
    // the left side of the next spread.
    ScreenUtils::enableButton(_rewind.get(), page > 0);
    ScreenUtils::enableButton(_forward.get(), _lessons.contains(page + 2));
    for (const auto& button : {_rewind, _forward})
        if (auto* c = dynamic_cast<platform::Container*>(button.get()))
            c->setMouseChildren(false);
    updateBookmarks(false, false, false);
}

// One filled side is enough for a spread to be opened: spread 0 can have its sole entry on the
// right, at position 1, and the last spread may have just a left one. The spread already open is
// refused.
bool LessonsSelector::checkUpdate(int target) const
{
    return target != _book.page && (_lessons.contains(target) || _lessons.contains(target + 1));
}

void LessonsSelector::forward()
{
    if (!_card || !checkUpdate(_book.page + 2))
        return;
    // Noted before leafBook, which returns without turning when a leaf is already moving; the
    // bookmarks must then stay as they are.
    const bool turns = !isTurning();
    leafBook(true, _book.page + 2, false, std::nullopt);
    if (turns)
        updateBookmarks(false, true, false);
}

void LessonsSelector::rewind()
{
    if (!_card || !checkUpdate(_book.page - 2))
        return;
    const bool turns = !isTurning();
    leafBook(false, _book.page - 2, false, std::nullopt);
    if (turns)
        updateBookmarks(false, true, true);
}

void LessonsSelector::pressTab(bool right)
{
    if (!_card)
        return;
    const int target = roundUpToEven(lastLesson());
    if (!checkUpdate(target))
        return;
    // Both spreads are even, so half the distance is the number of spreads to cross. From 4 to 10
    // the distance is 6, which makes 3 leaves if the setting allows that many; a distance of 2 is
    // a plain single turn.
    const int d = std::abs(std::max(_book.page, 0) - target);
    const bool turns = !isTurning();
    leafBook(right, target, d > 2, d / 2);
    if (turns)
        updateBookmarks(false, true, !right);
}

// Turns to the spread under the dongle. With 140 lessons, x = 200 gives 70, made odd as 71, the
// right-hand position, so the target spread is 70.
void LessonsSelector::sliderTurn(double dongleX)
{
    if (!_card)
        return;
    const int n = count();
    const int c = n - 1;
    int v = static_cast<int>(std::lround(dongleX * n / LessonSelectorSlider::TRACK_WIDTH));
    if (v % 2 == 0)
        v += 1;
    if (v > c)
        v = c;
    const int target = v - 1;
    if (!checkUpdate(target))
        return;
    const int page = _book.page;
    const bool forwards = page < v;
    // A neighbouring spread gets a single leaf. For v = 71, going forwards from 68 gives |70 - 71|
    // = 1 and going back from 72 gives |72 - 71| = 1, while from 10 the result is 59 and several
    // leaves turn.
    const bool multi = forwards ? std::abs(page + 2 - v) > 1 : std::abs(page - v) > 1;
    const bool turns = !isTurning();
    leafBook(forwards, target, multi, std::nullopt);
    if (turns)
        updateBookmarks(false, true, !forwards);
}

// Starts the turn and returns while it is still running. Callers check the target first; a call
// during a turn is dropped. spreads sets the number of leaves when it is above 1 and below
// multiPages, otherwise multiPages is used.
void LessonsSelector::leafBook(bool forwards, int target, bool multi, std::optional<int> spreads)
{
    if (isTurning())
        return;
    const int B = lastLesson() + 1;
    const double k = lowQuality() ? 0.3 : 1;
    const double duration = (multi ? _settings.multiTime : _settings.singleTime) * k;
    int leaves = 1;
    if (multi)
        leaves = spreads && *spreads > 1 && *spreads < _settings.multiPages ? *spreads : _settings.multiPages;
    const int page = _book.page;
    if (forwards) {
        // The pages first show the two faces of the moving leaf, which must be in place when the
        // rotators start: going from 4 to 6, that is 6 on the left and 5 on the right.
        renderPages(target, page + 1);
        _leftPage->bookmark(B == target);
        enableContent(false);
        _rightRotator->toLeft(duration, leaves);
        _leftRotator->toLeft(duration, leaves);
        // With the rotators started, the pages take what lies beneath the leaf: the old left page
        // 4 and the new right page 7. The ribbons are set again because each page now shows
        // another position.
        renderPages(page, target + 1);
        _rightPage->bookmark(B == target + 1);
        _leftPage->bookmark(B == page);
    } else {
        // Backwards is the mirror image. From 6 to 4 the faces are 6 and 5, and beneath them lie 4
        // and 7.
        renderPages(page, target + 1);
        _rightPage->bookmark(B == target + 1);
        enableContent(false);
        _leftRotator->toRight(duration, leaves);
        _rightRotator->toRight(duration, leaves);
        renderPages(target, page + 1);
        _rightPage->bookmark(B == page + 1);
        _leftPage->bookmark(B == target);
    }
    // Changed last, since the drawing above works from the old spread. From here on the book
    // counts as being at the target, though the leaf is still moving.
    _book.page = target;
}

// Shows a side tab when the last lesson lies outside the open spread, and a ribbon when it is on
// it. At page 10 the spread holds indexes 9 and 10, so index 4 brings up the left tab and index 15
// the right one.
void LessonsSelector::updateBookmarks(bool dragging, bool turning, bool backward)
{
    const int L = lastLesson();
    const int page = _book.page;
    bool left = L < page - 1;
    bool right = L > page;
    if (dragging) {
        left = backward ? L < page - 2 : L < page;
        right = backward ? L > page + 1 : L > page + 3;
    }
    // During a turn a tab may vanish but not appear; a newly needed one waits for pageUpdated at
    // the end.
    if (turning && !dragging) {
        if (!left)
            _markLeft->setVisible(false);
        if (!right)
            _markRight->setVisible(false);
    } else {
        _markLeft->setVisible(left);
        _markRight->setVisible(right);
    }
    // Set here only at rest, because leafBook places the ribbons itself for the positions shown
    // during a turn.
    if (!dragging && !turning) {
        _leftPage->bookmark(L == page - 1);
        _rightPage->bookmark(L == page);
    }
    if (_markLeft->visible() || _markRight->visible()) {
        // A running timer isn't restarted, so repeated updates don't begin the count of plays
        // anew.
        if (!_marks.running())
            startMarkTimer();
    } else {
        stopMarkTimer();
    }
}

void LessonsSelector::startMarkTimer()
{
    _marks.start({MARK_TIMER_MS, 1}, [this] { return markTick(); });
}

void LessonsSelector::stopMarkTimer()
{
    _marks.stop();
}

// The bookmark plays MARK_TIMER_TICKS times, then rests.
bool LessonsSelector::markTick()
{
    if (_markLeft->visible())
        _markLeft->gotoAndPlay(1);
    else if (_markRight->visible())
        _markRight->gotoAndPlay(1);
    return static_cast<int>(_marks.ticks()) < MARK_TIMER_TICKS;
}

void LessonsSelector::enableContent(bool flag)
{
    _leftPage->setEnabled(flag);
    _rightPage->setEnabled(flag);
    if (_slider) {
        if (flag)
            _slider->enabled();
        else
            _slider->disabled();
    }
}

// Both rotators report their end. The first report is passed over while the other still moves, so
// the spread is settled once, after the last.
void LessonsSelector::turnEnded()
{
    if (isTurning() || _disposed)
        return;
    if (_slider)
        _slider->updateDraggerPosition(_book.page);
    enableContent(true);
    renderSpread();
    pageUpdated();
}

void LessonsSelector::sliding()
{
    if (!_slider || !_card)
        return;
    const auto& infos = _card->lessonInfoList();
    if (infos.empty())
        return;
    // Position p is the curriculum entry p - 1; past the end names the last one.
    const std::size_t index = std::min<std::size_t>(std::max(_slider->updateSlider, 1) - 1, infos.size() - 1);
    _slider->lessonName = infos[index].label;
}

// The choice is stored before the event goes out, so a listener can read getSelectedLesson while
// handling it.
void LessonsSelector::confirm(LessonSelectorPage& page)
{
    _selected = page.getInfo();
    _body->dispatch(std::string(QVEvents::EVENT_VIEW_SELECT_LESSON_CONFIRM), true);
}

// The flag and the cleared listeners come first, so nothing the rotators or the dragger send while
// being disposed can start new work in the book. The destructor calls this again, which then does
// nothing.
void LessonsSelector::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _keyListener.clear();
    _listeners.clear();
    _sliderListeners.clear();
    _leftRotator->dispose();
    _rightRotator->dispose();
    _dragger->dispose();
    if (_slider)
        _slider->dispose();
    stopMarkTimer();
    _card.reset();
    _preferences.reset();
}

} // namespace qv
