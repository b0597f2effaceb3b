/*
 * Runs a card with two sides, where _onCardFront is the side the card shows or is turning to. A
 * turn starts both the card and ribbon clips, and new turns are refused while either still plays.
 * Turning to the front empties the answer and its sticker; turning to the back brings up the
 * feedback buttons, whose labels, places and meaning come from feedbackSetup. Stickers arrive
 * later than they are asked for: a file is read, decoded and only then placed, and a request
 * number drops the outdated reads. Presses leave as bubbling events from the buttons.
 */
#include "views/screens/components/lesson/UI/Notepad.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "constants/Config.h"
#include "downloading/ContentPaths.h"
#include "model/PerformanceModel.h"
#include "model/data/StickerConfig.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/display/Clip.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/media/GifPlayer.h"
#include "platform/media/MediaEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PSDisplay.h"
#include "utils/QVUtils.h"
#include "views/screens/components/stickerBook/StickerSort.h"

namespace qv {

namespace {

std::shared_ptr<platform::Clip> clipChild(const std::shared_ptr<platform::Clip>& parent, const char* name)
{
    return parent ? parent->childAs<platform::Clip>(name) : nullptr;
}

// Sent from the item itself, so that listeners on its ancestors receive it too.
void send(const std::shared_ptr<platform::DisplayItem>& from, const char* name)
{
    if (!from)
        return;
    platform::Event event(name, true, false);
    from->dispatchEvent(event);
}

// Turns the logic_error of instance() into null; showSticker then leaves the holder empty instead
// of failing.
platform::Storage* storageOrNull()
{
    try {
        return &platform::Storage::instance();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

} // namespace

Notepad::Notepad(std::shared_ptr<platform::Clip> notepad, std::shared_ptr<platform::Container> watermarkLayer,
                 const PerformanceModel* performance)
    : _notepad(std::move(notepad)), _markContainer(std::move(watermarkLayer)), _performance(performance)
{
    if (!_notepad)
        return;
    // The card lies over the problem: only its ribbon and buttons take presses.
    _notepad->setMouseEnabled(false);
    // Children are looked up by name and may be null; each later use tests for that.
    _notecard = clipChild(_notepad, "noteCard");
    if (_notecard) {
        _notecard->setMouseEnabled(false);
        _notecard->setMouseChildren(false);
        _ncColor = _notecard->childByName("cardColor");
        // The turn's keyframes repaint the surface: the student's colour goes
        // back over it on every frame, before the frame is drawn.
        _listeners.listen(*_notecard, platform::DisplayEvents::FRAME_CONSTRUCTED,
                          [this](platform::Event&) { applyDye(); });
    }
    _flipBtn = clipChild(_notepad, "ribbonBtn");
    _stickerContainer = clipChild(_notepad, "stickerHolder");
    // The x is turned into the holder's own coordinates: a card at 20 and a holder at 50 give 20 -
    // 50 - 4 = -34. placeSticker uses the x and the width to centre the picture.
    if (_notecard && _stickerContainer)
        _stickerArea = {_notecard->x() - _stickerContainer->x() - 4, _stickerContainer->y(), _notecard->width(),
                        _notecard->height()};
    _answerContainer = clipChild(_notepad, "feedbackContainer");
    if (_answerContainer) {
        _answerContainer->setMouseEnabled(false);
        _answerContainer->setMouseChildren(false);
        _answerContainer->setVisible(false);
    }
    _feedbackBtns = clipChild(_notepad, "feedbackButtons");
    if (_feedbackBtns)
        _feedbackBtns->setVisible(false);

    auto& classes = platform::ClassLibrary::instance();
    _waterMarkC = classes.createAs<platform::Clip>("WaterMarkCorrect");
    _waterMarkW = classes.createAs<platform::Clip>("WaterMarkWrong");
    if (_markContainer) {
        // Empties the whole layer first, so anything else a caller keeps in it is lost.
        _markContainer->removeChildren();
        if (_waterMarkC) {
            _waterMarkC->moveTo(95.1, 86.75);
            _markContainer->addChild(_waterMarkC);
        }
        if (_waterMarkW) {
            _waterMarkW->moveTo(96.5, 86.65);
            _markContainer->addChild(_waterMarkW);
        }
    }
    // Both marks start hidden and stopped; setWatermark later shows one of them.
    for (auto& mark : {_waterMarkC, _waterMarkW}) {
        if (!mark)
            continue;
        mark->setScale(0.8);
        mark->setMouseEnabled(false);
        mark->setVisible(false);
        mark->gotoAndStop(1);
    }

    // The buttons are replaced before labels and listeners are set, because both must go to the
    // new clips and not to the placeholders.
    _tryAgainButton = replaceButton("tryAgainBtn");
    _solutionButton = replaceButton("solutionBtn");
    if (_feedbackBtns)
        _feedbackBtns->setMouseChildren(false);
    setLabel(_solutionButton, WATCH_SOLUTION_LABEL);
    setLabel(_tryAgainButton, TRY_AGAIN_LABEL);

    // mouseChildren is off so that the ribbon takes the press as one piece. It acts on the press
    // itself, while the feedback buttons wait for a full click.
    if (_flipBtn) {
        _flipBtn->setButtonMode(true);
        _flipBtn->setUseHandCursor(true);
        _flipBtn->setMouseChildren(false);
        _listeners.listen(*_flipBtn, platform::InputEvents::POINTER_DOWN, [this](platform::Event&) { onRibbon(); });
    }
    if (_tryAgainButton)
        _listeners.listen(*_tryAgainButton, platform::InputEvents::CLICK, [this](platform::Event&) { onLeftButton(); });
    if (_solutionButton)
        _listeners.listen(*_solutionButton, platform::InputEvents::CLICK, [this](platform::Event&) { onRightButton(); });
}

Notepad::~Notepad()
{
    // Ended first, so that a file read finishing from now on sees an expired watch and does not
    // touch the card.
    _life.end();
    dropSticker();
}

void Notepad::initData(const std::vector<std::shared_ptr<StickerConfig>>& stickers, const UserPreference& prefs,
                       double unlockFraction)
{
    // The sticker book's rule: the unlocked, downloaded, switched-on stickers
    // of the student's groups; sad ones are never given.
    _genderStickers = StickerSort::sortStickers(stickers, prefs, unlockFraction, true, true, true).gender;
}

void Notepad::setCorrectAnswer(bool stickersDisabled) { showSticker(true, stickersDisabled); }

void Notepad::setWrongAnswer(bool stickersDisabled) { showSticker(false, stickersDisabled); }

void Notepad::dropSticker()
{
    ++_stickerRequest; // a read still on its way is no longer wanted
    // The listeners go before the player is reset, so that a late decode event cannot call
    // placeSticker for a dropped picture.
    _stickerListeners.clear();
    if (!_sticker)
        return;
    _sticker->reset();
    // A player joins the holder only once it is decoded, so one dropped earlier has no parent here
    // and needs no removal.
    if (_stickerContainer && _sticker->parent() == _stickerContainer.get())
        _stickerContainer->removeChild(_sticker.get());
    _sticker.reset();
}

// Picks a file, then reads it without waiting. A right answer draws at random from
// _genderStickers, with 5 entries an index from 0 to 4; if that yields no file name, the default
// picture for the outcome is taken from the package folder. The old sticker goes first, so a
// request that finds no file still clears the holder.
void Notepad::showSticker(bool correct, bool stickersDisabled)
{
    dropSticker();
    auto folder = platform::Storage::Folder::Storage;
    std::string file;
    if (correct && !stickersDisabled && !_genderStickers.empty()) {
        const auto& chosen =
            _genderStickers[static_cast<size_t>(QVUtils::randomInt(0, static_cast<int>(_genderStickers.size()) - 1))];
        // The name comes from the course's tables: only a plain name is a file of the folder.
        if (chosen && chosen->name && ContentPaths::isPlainName(*chosen->name))
            file = std::string(Config::LOCAL_STICKER_DOWNLOADS) + *chosen->name + ".gif";
    }
    if (file.empty()) {
        auto fallback = ContentPaths::getDefaultStickerPath(correct);
        if (!fallback)
            return;
        folder = platform::Storage::Folder::Package;
        file = *fallback;
    }
    auto* storage = storageOrNull();
    if (!storage)
        return;
    // Taken after dropSticker has raised the counter. If request 1 is still reading when request 2
    // starts, the counter is 2 and the first result is ignored, whichever read ends first.
    const uint64_t request = _stickerRequest;
    // The callback tests this watch before anything else, because reading _stickerRequest already
    // needs a living card.
    LifeToken::Watch alive = _life.watch();
    storage->readFile(folder, file, [this, alive, request](const platform::FileResult& result, std::string bytes) {
        if (alive.expired() || request != _stickerRequest || !result.ok)
            return; // gone, replaced, or no picture: the holder stays empty
        auto player = std::make_shared<platform::GifPlayer>(true, GIF_SCALE_X, GIF_SCALE_X);
        _sticker = player;
        // Listening starts before load, so that the decoded event is caught even if it comes
        // during that call.
        _stickerListeners.listen(*player, platform::MediaEvents::GIF_DECODED, [this](platform::Event&) { placeSticker(); });
        player->load(std::move(bytes));
    });
}

void Notepad::placeSticker()
{
    // Runs once the picture is decoded, because centring needs its width: an area with x -34 and
    // width 300 puts a picture 100 wide at -34 + 100 = 66.
    if (!_sticker || !_stickerContainer)
        return;
    _stickerContainer->addChild(_sticker);
    // Centred across the card; its y stays 0.
    _sticker->setX(_stickerArea.x + (_stickerArea.width - _sticker->width()) / 2);
    platform::ShadowOptions shadow;
    shadow.distance = 3;
    shadow.angle = 65;
    shadow.color = 0x000000;
    shadow.alpha = 0.4;
    shadow.blurX = 2;
    shadow.blurY = 2;
    _sticker->setFilters({std::make_shared<platform::DropShadowFilter>(shadow)});
}

// Puts a FeedbackUIButton where the placeholder was, with the same name, position and child index,
// so lookups by name and the drawing order still hold. Without a placeholder the button is simply
// added at the end. Returns null, with the placeholder left in place, when the button cannot be
// created.
std::shared_ptr<platform::Clip> Notepad::replaceButton(const char* placeholder)
{
    if (!_feedbackBtns)
        return nullptr;
    auto old = _feedbackBtns->childByName(placeholder);
    auto button = platform::ClassLibrary::instance().createAs<platform::Clip>("FeedbackUIButton");
    if (!button)
        return nullptr;
    button->setName(placeholder);
    if (old) {
        button->moveTo(old->x(), old->y());
        const int index = _feedbackBtns->childIndex(old.get());
        _feedbackBtns->removeChild(old.get());
        _feedbackBtns->addChildAt(button, std::max(0, index));
    } else {
        _feedbackBtns->addChild(button);
    }
    button->setButtonMode(true);
    button->setMouseChildren(false);
    return button;
}

void Notepad::setLabel(const std::shared_ptr<platform::Clip>& button, const char* text)
{
    if (auto field = button ? button->childAs<platform::TextBox>("label") : nullptr)
        field->setText(text);
}

bool Notepad::lowQuality() const { return _performance && _performance->isLowQualityMode(); }

// Either clip counts, so a turn is over only when both the card and the ribbon have stopped.
bool Notepad::isAnimating() const
{
    return (_notecard && _notecard->isPlaying()) || (_flipBtn && _flipBtn->isPlaying());
}

// Only moves the clips; the callers change _onCardFront afterwards, because the side to leave is
// read here. In low quality the card jumps from the front to frame 30 and the ribbon to frame 29,
// and both go back to frame 1.
void Notepad::playTurn()
{
    // The side is read before it changes.
    if (lowQuality()) {
        const bool front = _onCardFront;
        if (_notecard)
            _notecard->gotoAndStop(front ? NOTEPAD_MIDDLE_FRAME : 1);
        if (_flipBtn)
            _flipBtn->gotoAndStop(front ? FLIP_MIDDLE_FRAME : 1);
        return;
    }
    // The design's frame actions stop both at the back and at the front.
    if (_notecard)
        _notecard->play();
    if (_flipBtn)
        _flipBtn->play();
}

// The side flips as soon as the turn starts, not when it ends, so isCardFront() already gives the
// new side during the animation. The animation test has to come before playTurn, which sets the
// clips playing.
bool Notepad::flipNotepad()
{
    if (isAnimating())
        return false;
    playTurn();
    if (_onCardFront) {
        _onCardFront = false;
    } else {
        _onCardFront = true;
        clearAnswer();
    }
    enableFeedback(!_onCardFront);
    // The buttons belong to the back; the front is open over the problem.
    if (_feedbackBtns)
        _feedbackBtns->setVisible(!_onCardFront);
    return true;
}

// The calls after the flip do not depend on its result: even when a running turn refuses it, the
// answer is emptied and the buttons stop taking presses.
void Notepad::showCardFront()
{
    if (_onCardFront)
        return;
    flipNotepad();
    clearAnswer();
    enableFeedback(false);
}

void Notepad::clearAnswer()
{
    if (!_answerContainer)
        return;
    // This class only ever hides the container; showing it again is up to whoever fills in the
    // answer through answerContainer().
    _answerContainer->setVisible(false);
    // The sticker was the answer's: it goes with it.
    dropSticker();
    for (const char* name : {"content", "content2", "correctAnswer"})
        if (auto field = _answerContainer->childAs<platform::TextBox>(name))
            field->setText("");
    PSDisplay::cleanupFeedbackGraphics(_answerContainer);
}

// Unlike flipNotepad, this shows the feedback buttons without switching them on: they take presses
// only after enableFeedback(true), unless they were already on.
void Notepad::showCardBack()
{
    if (!_onCardFront)
        return;
    if (isAnimating())
        return;
    playTurn();
    _onCardFront = false;
    if (_feedbackBtns)
        _feedbackBtns->setVisible(true);
}

// Works through the parent clip, so both buttons switch together and their visibility does not
// change.
void Notepad::enableFeedback(bool on)
{
    if (_feedbackBtns)
        _feedbackBtns->setMouseChildren(on);
}

bool Notepad::feedbackEnabled() const { return _feedbackBtns && _feedbackBtns->mouseChildren(); }

// Only stops the ribbon from taking presses; disableFlip is the one that hides it. The two
// settings are independent, so enableFlip does not undo this one.
void Notepad::enableNavButtons(bool on)
{
    if (_flipBtn)
        _flipBtn->setMouseEnabled(on);
}

void Notepad::disableFlip()
{
    if (_flipBtn)
        _flipBtn->setVisible(false);
}

void Notepad::enableFlip()
{
    if (_flipBtn)
        _flipBtn->setVisible(true);
}

bool Notepad::flipShown() const { return _flipBtn && _flipBtn->visible(); }

// Sets up one of four layouts, and with it what the buttons do: _viewMyAnswer makes the left one
// send SPECIAL_CONTENT instead of turning the card, and _watchSolution makes the right one send
// WATCH_SOLUTION instead of SEE_ANSWER. With only secondTryOpen both stay false: "Try Again" at
// -128 turns the card, and "See the Answer" at 170 sends SEE_ANSWER.
void Notepad::feedbackSetup(bool secondTryOpen, bool customContent)
{
    // Cleared first, since the branches only ever set the flags to true and an earlier layout
    // would otherwise show through.
    _watchSolution = false;
    _viewMyAnswer = false;
    // A hidden button keeps its old x, so the 0 passed along with false has no effect.
    auto place = [](const std::shared_ptr<platform::Clip>& button, bool shown, double x) {
        if (!button)
            return;
        button->setVisible(shown);
        if (shown)
            button->setX(x);
    };
    // Tested before customContent alone, which would otherwise take this case too.
    if (secondTryOpen && customContent) {
        setLabel(_tryAgainButton, TRY_AGAIN_LABEL);
        place(_tryAgainButton, true, 34);
        place(_solutionButton, false, 0);
        _viewMyAnswer = true;
    } else if (customContent) {
        setLabel(_tryAgainButton, VIEW_ANSWER_LABEL);
        setLabel(_solutionButton, WATCH_SOLUTION_LABEL);
        place(_tryAgainButton, true, -103);
        place(_solutionButton, true, 149);
        _watchSolution = true;
        _viewMyAnswer = true;
    } else if (secondTryOpen) {
        setLabel(_tryAgainButton, TRY_AGAIN_LABEL);
        setLabel(_solutionButton, VIEW_ANSWER_LABEL);
        place(_tryAgainButton, true, -128);
        place(_solutionButton, true, 170);
    } else {
        setLabel(_solutionButton, WATCH_SOLUTION_LABEL);
        place(_tryAgainButton, false, 0);
        place(_solutionButton, true, 35);
        _watchSolution = true;
    }
}

// The event goes out only if the card really turned, and after the side has changed, so a listener
// that asks isCardFront() gets the new side.
void Notepad::onRibbon()
{
    if (flipNotepad())
        send(_flipBtn, FLIP_BUTTON);
}

void Notepad::onLeftButton()
{
    // Sent from the right button although the left one was pressed; both have the same parent, so
    // listeners from there upwards receive it either way.
    if (_viewMyAnswer) {
        send(_solutionButton, SPECIAL_CONTENT);
        return;
    }
    onRibbon();
}

void Notepad::onRightButton()
{
    if (isAnimating())
        return;
    // Switched off before sending, so a second click sends nothing until the feedback is enabled
    // again.
    enableFeedback(false);
    send(_solutionButton, _watchSolution ? WATCH_SOLUTION : SEE_ANSWER);
}

void Notepad::setWatermark(bool correct)
{
    // Both are hidden first, so that at most one mark shows.
    hideWatermark();
    auto& mark = correct ? _waterMarkC : _waterMarkW;
    if (!mark)
        return;
    mark->setVisible(true);
    // Picks one of two drawn variants: 0.7 rounds down to 0 and gives frame 1, 1.4 gives frame 2.
    mark->gotoAndStop(static_cast<int>(std::floor(QVUtils::randomFloat(0, 2))) + 1);
}

void Notepad::hideWatermark()
{
    for (auto& mark : {_waterMarkC, _waterMarkW})
        if (mark)
            mark->setVisible(false);
}

int Notepad::visibleWatermark() const
{
    if (_waterMarkC && _waterMarkC->visible())
        return 1;
    if (_waterMarkW && _waterMarkW->visible())
        return 0;
    return 2;
}

// The colour is kept as well as applied, because the frame listener has to put it back while the
// card turns.
void Notepad::dyeNotecard(uint32_t rgb)
{
    _cardRgb = rgb;
    applyDye();
}

// Tests whether a colour was set, not its value, so black (0) is applied like any other.
void Notepad::applyDye()
{
    if (_ncColor && _cardRgb)
        _ncColor->setColorTransform(platform::ColorTransform::solid(*_cardRgb));
}

void Notepad::toggleBacksideAssets()
{
    // The sticker holder decides for all the parts, so they end up alike even if they differed
    // before. Without a holder the result is always true, and the parts are shown.
    const bool show = !(_stickerContainer && _stickerContainer->visible());
    for (auto item : std::initializer_list<std::shared_ptr<platform::DisplayItem>>{_stickerContainer, _feedbackBtns})
        if (item)
            item->setVisible(show);
    if (_answerContainer)
        for (const char* name : {"content2", "correctAnswer", "totalScore"})
            if (auto field = _answerContainer->childByName(name))
                field->setVisible(show);
}

} // namespace qv
