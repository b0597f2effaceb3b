#pragma once

namespace qv {

// A copy of a home screen's tiles over which a tour dims everything but one tile.
class ITutorialHighlights {
public:
    virtual ~ITutorialHighlights() = default;
    // -1 all dim, 0 all bright, n tile n bright and the others greyed and dimmed.
    virtual void highlight(int number) = 0;
    virtual void move(double x, double y) = 0;
    virtual void scale(double factor) = 0;
    virtual void dispose() = 0;
};

} // namespace qv
