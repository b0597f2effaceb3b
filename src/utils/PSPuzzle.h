#pragma once

#include <memory>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "utils/Seam.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// What the puzzle asks of the popups: the intro of a puzzle nothing of which
// has been answered. The lesson screen's module fills it.
class IPuzzleIntro {
public:
    virtual ~IPuzzleIntro() = default;
    virtual void showPuzzleIntro() = 0;
};

// Drives the picture puzzle inside a problem-set movie: piece k shows while
// problem first + k - 1 is correct, and a finale plays once all of the
// range are. It owns none of the clips and keeps nothing between inits. The
// lesson session holds the one of its lesson; only whether the intro has
// shown belongs to the application run, so that it shows once a run
// however many lessons open.
class PSPuzzle {
public:
    static inline Seam<IPuzzleIntro> intro{"PSPuzzle.intro"};

    PSPuzzle() = default;
    PSPuzzle(const PSPuzzle&) = delete;
    PSPuzzle& operator=(const PSPuzzle&) = delete;

    // The movie has a "puzzle1" child on its current frame.
    static bool isPuzzle(const platform::Clip* movie);
    // "begin", stopped and hidden; nothing for a movie without a puzzle.
    static void initPuzzle(platform::Clip* movie);

    // The range of a lesson configuration's puzzle list: its first two
    // entries, whole numbers from 1 in order; none (logged) for any other.
    static std::vector<unsigned> readRange(const std::vector<double>& puzzle);

    // marks: one per graded problem in order ('C', 'I', 'X', '-'); range:
    // first and last problem numbers from 1 (a missing entry reads 0); only
    // as many problems count as the puzzle has pieces.
    void init(std::shared_ptr<platform::Clip> movie, std::vector<char> marks, std::vector<unsigned> range);
    void makePuzzleVisible(bool visible);
    void playFinale();
    bool isPuzzleCompleted() const { return _allCorrect; }
    bool hasAnyPuzzlePieceBeenAnswered() const;

    bool showOnceIntro() const { return _showOnceIntro; }
    // A fresh run, the intro flag with it (tests).
    void reset();

private:
    void showIntroPopup();
    void showPuzzlePieces();
    unsigned first() const { return _range.size() > 0 ? _range[0] : 0; }
    unsigned last() const { return _range.size() > 1 ? _range[1] : 0; }
    // piece1, piece2... on the puzzle's clip, up to the first missing.
    unsigned pieceCount() const;
    // The mark of problem n (from 1); none for a number outside the list.
    char markOf(unsigned n) const;

    static inline bool _showOnceIntro = true;
    std::shared_ptr<platform::Clip> _mainMC;
    std::shared_ptr<platform::Clip> _puzzleMC;
    std::vector<unsigned> _range;
    std::vector<char> _rawAnsweredData;
    bool _allCorrect = true;
    platform::ListenerScope _finale;
};

} // namespace qv
