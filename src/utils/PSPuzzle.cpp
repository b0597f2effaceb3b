/*
 * Shows the pieces of a picture puzzle from the marks of a range of problems. init takes the clip,
 * marks and range, offers the intro and then sets the pieces, which also settles whether the
 * puzzle is complete. A change in the marks shows only after another init. playFinale does not
 * check completion itself; its caller decides when to play.
 */
#include "utils/PSPuzzle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/DisplayItem.h"
#include "testing/Debug.h"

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

std::vector<unsigned> PSPuzzle::readRange(const std::vector<double>& puzzle)
{
    if (puzzle.empty())
        return {};
    auto whole = [](double v) {
        // The range test comes before the casts below, which are undefined for a double that
        // unsigned cannot hold.
        return std::isfinite(v) && v >= 1 && v <= std::numeric_limits<unsigned>::max() && std::floor(v) == v;
    };
    // Entries past the second are ignored: {3, 7, 9} gives 3 to 7, while {7, 3} is logged and
    // gives none.
    if (puzzle.size() >= 2 && whole(puzzle[0]) && whole(puzzle[1]) && puzzle[0] <= puzzle[1])
        return {static_cast<unsigned>(puzzle[0]), static_cast<unsigned>(puzzle[1])};
    std::string shown;
    for (double v : puzzle)
        shown += (shown.empty() ? "" : ", ") + std::to_string(v);
    Debug::msg("PSPuzzle: the lesson configuration's puzzle [" + shown + "] is no range of problems; no puzzle");
    return {};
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
    // The finale's handler acts on whatever clip _puzzleMC holds, so it is removed before that
    // changes.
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
    // Number 0 is what a missing range entry reads as; it has no mark either.
    if (n == 0 || n > _rawAnsweredData.size())
        return 0;
    return _rawAnsweredData[n - 1];
}

void PSPuzzle::showIntroPopup()
{
    if (!_showOnceIntro || hasAnyPuzzlePieceBeenAnswered())
        return;
    // The flag drops even when the seam is empty, so popups that arrive later are not asked for
    // this intro.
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
    // A range wider than the pieces counts only the problems that have one.
    const unsigned pieces = std::max(pieceCount(), 1u);
    for (unsigned k = 1; k <= pieces; ++k) {
        const unsigned i = from + (k - 1);
        // The first test catches from + k - 1 wrapping past the largest unsigned.
        if (i < from || i > to)
            break;
        // For a range starting at 3, piece 2 shows when problem 4 is marked 'C'.
        const bool correct = markOf(i) == 'C';
        if (!correct)
            _allCorrect = false;
        if (auto piece = _puzzleMC->childByName("piece" + std::to_string(k)))
            piece->setVisible(correct);
    }
}

unsigned PSPuzzle::pieceCount() const
{
    unsigned n = 0;
    while (_puzzleMC && _puzzleMC->childByName("piece" + std::to_string(n + 1)))
        ++n;
    return n;
}

bool PSPuzzle::hasAnyPuzzlePieceBeenAnswered() const
{
    // Ends at the first number past the marks at the latest: it has none.
    const unsigned from = first(), to = last();
    // A number without a mark reads as 0, which is not '-', and so counts as answered: an empty
    // range looks at problem 0 and brings no intro. The test i >= from ends the loop should i wrap
    // to 0.
    for (unsigned i = from; i >= from && i <= to; ++i) {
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
    // Drops the listener of a finale still running, so that a second call does not add another.
    _finale.clear();
    _finale.listen(*_puzzleMC, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) {
        // Looks at the label on each frame and, at "finish", stops the clip and ends the
        // listening.
        if (_puzzleMC && _puzzleMC->currentLabel() == "finish") {
            _puzzleMC->stop();
            _finale.clear();
        }
    });
    _puzzleMC->gotoAndPlay("finale");
}

} // namespace qv
