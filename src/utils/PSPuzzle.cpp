#include "utils/PSPuzzle.h"

#include "platform/display/Clip.h"
#include "platform/display/DisplayItem.h"

namespace qv {

namespace {
constexpr const char* PUZZLE = "puzzle1";
}

bool PSPuzzle::isPuzzle(const platform::Clip* movie)
{
    return movie && movie->childByName(PUZZLE) != nullptr;
}

void PSPuzzle::initPuzzle(platform::Clip* movie)
{
    if (!isPuzzle(movie))
        return;
    auto puzzle = movie->childAs<platform::Clip>(PUZZLE);
    if (!puzzle)
        return;
    puzzle->gotoAndStop("begin");
    puzzle->setVisible(false);
}

void PSPuzzle::reset()
{
    _finale.clear();
    _showOnceIntro = true;
    _mainMC.reset();
    _puzzleMC.reset();
    _range.clear();
    _rawAnsweredData.clear();
    _allCorrect = true;
}

void PSPuzzle::init(std::shared_ptr<platform::Clip> movie, std::vector<char> marks, std::vector<unsigned> range)
{
    _finale.clear();
    _mainMC = std::move(movie);
    _rawAnsweredData = std::move(marks);
    _range = std::move(range);
    _puzzleMC = _mainMC ? _mainMC->childAs<platform::Clip>(PUZZLE) : nullptr;
    showIntroPopup();
    showPuzzlePieces();
}

char PSPuzzle::markOf(unsigned n) const
{
    if (n == 0 || n > _rawAnsweredData.size())
        return 0;
    return _rawAnsweredData[n - 1];
}

void PSPuzzle::showIntroPopup()
{
    if (!_showOnceIntro || hasAnyPuzzlePieceBeenAnswered())
        return;
    _showOnceIntro = false;
    if (auto* popups = intro.get())
        popups->showPuzzleIntro();
}

void PSPuzzle::showPuzzlePieces()
{
    _allCorrect = true;
    if (!_puzzleMC) {
        // Nothing to draw on; a puzzle that is not there is never complete.
        _allCorrect = false;
        return;
    }
    _puzzleMC->gotoAndStop("begin");
    const unsigned from = first();
    const unsigned to = last();
    for (unsigned i = from; i <= to; ++i) {
        const bool correct = markOf(i) == 'C';
        if (!correct)
            _allCorrect = false;
        if (auto piece = _puzzleMC->childByName("piece" + std::to_string(i - from + 1)))
            piece->setVisible(correct);
    }
}

bool PSPuzzle::hasAnyPuzzlePieceBeenAnswered() const
{
    for (unsigned i = first(); i <= last(); ++i) {
        if (markOf(i) != '-')
            return true;
    }
    return false;
}

void PSPuzzle::makePuzzleVisible(bool visible)
{
    if (_puzzleMC)
        _puzzleMC->setVisible(visible);
}

void PSPuzzle::playFinale()
{
    if (!_puzzleMC)
        return;
    _finale.clear();
    _finale.listen(*_puzzleMC, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) {
        if (_puzzleMC && _puzzleMC->currentLabel() == "finish") {
            _puzzleMC->stop();
            _finale.clear();
        }
    });
    _puzzleMC->gotoAndPlay("finale");
}

} // namespace qv
