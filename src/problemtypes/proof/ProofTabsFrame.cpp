/*
 * Keeps one blank of a proof, closed on a statement or open for browsing, and remembers how its
 * answers were graded. A tap leads to activate(), the tabs move the frames through changeFrame(),
 * and accepting runs select(), which closes the blank and sends CONFIRM. Grading comes later from
 * outside through confirm(). Frame numbers are one above answer numbers, since frame 1 is the
 * empty blank, and reset() picks the frame of a closed blank from the stored answers.
 */
#include "problemtypes/proof/ProofTabsFrame.h"

#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "problemtypes/proof/ProofTabs.h"

namespace qv {

using platform::Clip;

namespace {

// The pieces are drawn at twice the size they show.
constexpr double PIECE_SCALE = 0.5;
constexpr double MARK_SCALE = 0.45;

// Gives an empty clip when the library yields none for the symbol, so the layout code needs no
// null checks.
std::shared_ptr<Clip> make(const char* symbol)
{
    auto clip = platform::ClassLibrary::instance().createAs<Clip>(symbol);
    if (!clip)
        clip = std::make_shared<Clip>();
    clip->gotoAndStop(1);
    return clip;
}

} // namespace

ProofTabsFrame::ProofTabsFrame(int id, int expected, std::shared_ptr<Clip> blank, std::shared_ptr<Clip> insertButton)
    : _id(id)
    , _expected(expected)
    , _blank(std::move(blank))
    , _insert(insertButton ? std::move(insertButton) : make("insertProofBTN"))
{
    if (!_blank)
        _blank = std::make_shared<Clip>();
    _blank->gotoAndStop(1);
    _box = _blank->childByName("proofBox");
    const double width = _box ? _box->width() : _blank->width();
    const double height = _box ? _box->height() : _blank->height();

    auto row = make("proofTabTop");
    row->setScale(PIECE_SCALE);
    // Sizes are read after scaling: they are the sizes shown.
    row->moveTo(0, -row->height() + 2);
    _tabs = std::make_shared<ProofTabs>(row);
    // A tab without a statement on the blank is not offered.
    for (size_t i = 0; i < _tabs->tabCount(); ++i) {
        // Tab index i needs frame i + 2: a blank of 5 frames offers indexes 0 to 3, tabs A to D.
        if (static_cast<int>(i) + 2 > _blank->totalFrames()) {
            _tabs->tab(i)->setVisible(false);
            _tabs->tab(i)->setMouseEnabled(false);
        }
    }
    _fill = make("proofTabMid");
    // The floor of 1 keeps an empty clip from causing a division by zero.
    _fill->setScaleX(width / std::max(_fill->width(), 1.0));
    _fill->setScaleY(height / std::max(_fill->height(), 1.0));
    _fill->setMouseEnabled(false);
    _bottom = make("proofTabLow");
    // Its open frames span the blank; the closed one is empty.
    _bottom->gotoAndStop(2);
    // Builds frame 2 so that the width read next is that of an open frame.
    _bottom->constructFrame();
    _bottom->setScaleX(width / std::max(_bottom->width(), 1.0));
    _bottom->gotoAndStop(1);
    _bottom->setScaleY(PIECE_SCALE);
    _bottom->moveTo(0, height);
    _bottom->setMouseEnabled(false);
    _insert->setScale(PIECE_SCALE);
    _insert->moveTo((width - _insert->width()) / 2, (height - _insert->height()) / 2);
    _insert->setButtonMode(true);
    _insert->setMouseChildren(false);

    _holder = std::make_shared<platform::Container>();
    _close = make("proofTabX");
    _accept = make("proofTabCheck");
    _mark = make("proofTabCheck");
    for (const auto& piece : {_close, _accept}) {
        piece->setScale(PIECE_SCALE * 1.4);
        piece->setButtonMode(true);
        piece->setMouseChildren(false);
    }
    // Accept, close and mark stand in a row to the right of the blank, 8 apart. With a blank 300
    // wide and buttons 20 wide they start at 308, 336 and 364.
    _accept->moveTo(width + 8, (height - _accept->height()) / 2);
    _close->moveTo(width + 16 + _accept->width(), (height - _close->height()) / 2);
    _mark->setScale(MARK_SCALE * 1.4);
    _mark->moveTo(width + 24 + _accept->width() + _close->width(), (height - _mark->height()) / 2);
    _mark->setMouseEnabled(false);
    _holder->addChild(_accept);
    _holder->addChild(_close);
    _holder->addChild(_mark);

    _blank->addChild(_tabs->row());
    _blank->addChild(_bottom);
    _blank->addChild(_insert);
    _blank->addChild(_holder);
    if (auto box = std::dynamic_pointer_cast<platform::Container>(_box))
        box->addChildAt(_fill, 0);
    if (_box) {
        _box->setButtonMode(true);
        _box->setUseHandCursor(true);
    }
    // A press anywhere on the closed blank's body opens it: the statement
    // drawn over the body takes the tap as well.
    _listeners.listen(*_blank, platform::InputEvents::POINTER_DOWN, [this](platform::Event& e) {
        if (onBody(e))
            _insert->gotoAndStop(2);
    });
    _listeners.listen(*_blank, platform::InputEvents::CLICK, [this](platform::Event& e) {
        if (onBody(e))
            activate();
    });
    _listeners.listen(*_blank, platform::InputEvents::RELEASE_OUTSIDE,
                      [this](platform::Event&) { _insert->gotoAndStop(1); });
    _listeners.listen(*_insert, platform::InputEvents::CLICK, [this](platform::Event& e) {
        e.stopPropagation();
        activate();
    });
    _listeners.listen(*_tabs, ProofTabs::TAB_SELECTED, [this](platform::Event&) {
        changeFrame(_tabs->selection() + 2);
        refreshAccept();
    });
    _listeners.listen(*_close, platform::InputEvents::CLICK, [this](platform::Event&) { reset(); });
    _listeners.listen(*_accept, platform::InputEvents::CLICK, [this](platform::Event&) {
        if (_acceptOn)
            select();
    });
    _mark->setVisible(false);
    reset();
}

ProofTabsFrame::~ProofTabsFrame()
{
    dispose();
}

// A cleared wrong answer is still reported, because clearing drops the current number but not the
// graded one.
int ProofTabsFrame::getUserAnswer() const
{
    if (_answer.current)
        return *_answer.current;
    if (_answer.correct)
        return *_answer.correct;
    return _answer.wrong.value_or(0);
}

// True for a right blank or one moved off its wrong answer: wrong 3 with current 2 counts, wrong 3
// with current 3 or none doesn't.
bool ProofTabsFrame::usedAttempt() const
{
    return _answer.correct || (_answer.wrong && _answer.current && *_answer.wrong != *_answer.current);
}

bool ProofTabsFrame::isCorrectSelection() const
{
    return _answer.current && *_answer.current == _expected;
}

// Walks up from the pressed item to the blank; meeting one of the blank's own controls on the way
// means the press was meant for that control. An open blank, or one whose box is switched off,
// refuses body presses altogether.
bool ProofTabsFrame::onBody(const platform::Event& e) const
{
    if (isOpen() || (_box && !_box->mouseEnabled()))
        return false;
    for (auto* item = dynamic_cast<platform::DisplayItem*>(e.target()); item && item != _blank.get();
         item = item->parent()) {
        if (item == _holder.get() || item == _tabs->row().get() || item == _bottom.get() || item == _insert.get())
            return false;
    }
    return true;
}

bool ProofTabsFrame::isOpen() const
{
    return _tabs->selection() >= 0;
}

bool ProofTabsFrame::acceptEnabled() const
{
    return _acceptOn && _accept->visible();
}

void ProofTabsFrame::changeFrame(int frame)
{
    _blank->gotoAndStop(frame);
    _fill->gotoAndStop(frame);
    _bottom->gotoAndStop(frame);
    _tabs->setSelection(frame);
}

void ProofTabsFrame::boxTakesTaps(bool on)
{
    if (!_box)
        return;
    _box->setMouseEnabled(on);
    if (auto box = std::dynamic_pointer_cast<platform::Container>(_box))
        box->setMouseChildren(on);
}

void ProofTabsFrame::setAcceptEnabled(bool on)
{
    _acceptOn = on;
    _accept->setMouseEnabled(on);
    _accept->setButtonMode(on);
}

// Frame 4 shows right, 3 wrong and 1 the plain button. Say 2 is expected and 3 was graded wrong:
// with attempts left, tab C shows frame 3 and can't be accepted, while tab B looks like any
// untried tab. With none left, tab B shows frame 4 and the others 3.
void ProofTabsFrame::refreshAccept()
{
    int shown = _tabs->selection() + 1;
    if (!_confirmed) {
        _accept->gotoAndStop(1);
        setAcceptEnabled(true);
    } else if (_answer.correct) {
        _accept->gotoAndStop(shown == *_answer.correct ? 4 : 3);
        setAcceptEnabled(false);
    } else if (_answer.wrong && !_hasAttempts) {
        // No attempts left: browsing shows which statement was right.
        _accept->gotoAndStop(shown == _expected ? 4 : 3);
        setAcceptEnabled(false);
    } else if (_answer.wrong && shown == *_answer.wrong) {
        _accept->gotoAndStop(3);
        setAcceptEnabled(false);
    } else {
        _accept->gotoAndStop(1);
        setAcceptEnabled(true);
    }
}

// Opens on the current statement, so answer 3 goes to frame 4, and otherwise on tab A. ACTIVATE
// goes out last, when the blank is already open.
void ProofTabsFrame::activate()
{
    changeFrame(_answer.current ? *_answer.current + 1 : 2);
    boxTakesTaps(false);
    _close->setVisible(true);
    _accept->setVisible(true);
    _insert->setVisible(false);
    refreshAccept();
    dispatch(ACTIVATE);
}

void ProofTabsFrame::showEmpty()
{
    _insert->setVisible(true);
    _insert->gotoAndStop(1);
    _blank->gotoAndStop(1);
    _answer.current.reset();
    _selected = false;
    _mark->setVisible(_answer.wrong.has_value() && !_answer.resetWrong);
}

// Closes everything first, then moves the blank's clip alone, so the statement shows with the tabs
// hidden. A right answer takes precedence and survives clearing. With 3 both current and wrong,
// reset() shows frame 4, while reset(true) empties the blank and notes that the wrong answer was
// cleared.
void ProofTabsFrame::reset(bool clearAll)
{
    changeFrame(1);
    if (_answer.wrong && clearAll)
        _answer.resetWrong = true;
    if (_answer.correct)
        _blank->gotoAndStop(*_answer.correct + 1);
    else if (!clearAll && _answer.current)
        _blank->gotoAndStop(*_answer.current + 1);
    else if (!clearAll && _answer.wrong && !_answer.resetWrong)
        _blank->gotoAndStop(*_answer.wrong + 1);
    else
        showEmpty();
    boxTakesTaps(true);
    _close->setVisible(false);
    _accept->setVisible(false);
}

// The frame is read before reset(), which may move the blank off it, and the selection is set
// after, because reset() may empty it. Frame 4 stores answer 3.
void ProofTabsFrame::select(int frame)
{
    int f = frame > 0 ? frame : _blank->currentFrame();
    reset();
    _selected = true;
    _blank->gotoAndStop(f);
    _insert->setVisible(false);
    _answer.current = f - 1;
    _mark->setVisible(false);
    dispatch(CONFIRM);
}

// Without a current answer nothing changes, not even the confirmed flag. An earlier wrong number
// is kept when a later answer is right: with 2 expected, answering 3 and then 2 leaves wrong 3 and
// correct 2.
void ProofTabsFrame::confirm(bool hasAttempts)
{
    if (!_answer.current)
        return;
    _hasAttempts = hasAttempts;
    _confirmed = true;
    bool right = *_answer.current == _expected;
    if (right)
        _answer.correct = _answer.current;
    else
        _answer.wrong = _answer.current;
    _answer.resetWrong = false;
    _mark->gotoAndStop(right ? 4 : 3);
    _mark->setVisible(true);
    setAcceptEnabled(!right && hasAttempts);
}

void ProofTabsFrame::setInputEnabled(bool on)
{
    _blank->setMouseChildren(on);
}

void ProofTabsFrame::dispose()
{
    _listeners.clear();
    if (_tabs)
        _tabs->dispose();
}

} // namespace qv
