#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "tutorials/ITutorialHighlights.h"

namespace qv::platform {
class Shape;
}

namespace qv {

// What the two home highlights share: the tiles of a fresh body clip in
// numbered groups, and a black 960 x 550 dimming sheet at half alpha that
// goes above the greyed tiles and below the one brought forward.
class TutorialHighlights : public platform::Container, public ITutorialHighlights {
public:
    static constexpr double overlay_alpha = 0.5;

    void highlight(int number) override;
    void move(double x, double y) override;
    void scale(double factor) override;
    void dispose() override;
    int state() const { return _state; }
    // The group's items (tests).
    const std::vector<std::shared_ptr<platform::DisplayItem>>& group(int number) const;
    // The screen under the tour lays its tiles out in code: each tile of a
    // group is laid where the screen shows its namesake when highlighted, and
    // hidden when the screen has none.
    void followScreen(std::weak_ptr<platform::Container> screen) { _screen = std::move(screen); }
    // Lays the tiles where the screen shows them now.
    void alignWithScreen();
    // The drawn extent of the group's shown items in space's coordinates, or an empty one.
    platform::Rect groupBounds(int number, const platform::DisplayItem* space) const;
    // The drawn extent of each group's shown items in space's coordinates.
    std::vector<platform::Rect> allGroupBounds(const platform::DisplayItem* space) const;

protected:
    TutorialHighlights(std::shared_ptr<platform::Container> body, bool dimmerFollowsScale);
    // Takes the named children of the body into group number.
    void addGroup(int number, const std::vector<std::string>& children);
    void removeChildren(const std::vector<std::string>& children);
    void finish();

    std::shared_ptr<platform::Container> _body;

private:

    std::weak_ptr<platform::Container> _screen;
    std::shared_ptr<platform::Shape> _dimmer;
    std::map<int, std::vector<std::shared_ptr<platform::DisplayItem>>> _groups;
    bool _dimmerFollowsScale;
    int _state = 0;
};

} // namespace qv
