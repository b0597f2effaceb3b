#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/core/LifeToken.h"
#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class OnOffToggle;
class Scroller;
class StickersGrid;

namespace platform {
class Clip;
}

// The sticker book window: the scrolling grid of the student's stickers and
// the all-toggle. A tap switches an unlocked sticker off or on, the toggle
// all of them; every change is announced with "list-click".
class StickersBook : public platform::EventDispatcher {
public:
    static constexpr int EXIT_DISPOSE_MS = 2000;

    explicit StickersBook(std::shared_ptr<platform::Clip> book);
    ~StickersBook() override;

    void directory(const std::string& folder) { _folder = folder; }
    void populate(const std::vector<Json>& records);
    std::vector<int> getAllIDs() const { return _allIDs; }
    std::vector<int> getUnlockedIDs() const { return _unlockedIDs; }
    std::vector<int> getSelectedIDs() const { return _selectedIDs; }
    void exit();

    StickersGrid* grid() const { return _grid.get(); }
    Scroller* pane() const { return _pane.get(); }
    OnOffToggle* allToggle() const { return _toggle.get(); }

private:
    void gridClick(const std::string& name);
    void massToggle();
    void checkAllToggle(bool instant);
    void gridComplete();
    void scrollEnded();

    std::shared_ptr<platform::Clip> _book;
    std::string _folder;
    std::vector<Json> _stickerData;
    std::vector<int> _allIDs, _unlockedIDs, _selectedIDs;
    platform::Point _bookPos;
    std::shared_ptr<OnOffToggle> _toggle;
    std::shared_ptr<StickersGrid> _grid;
    std::shared_ptr<Scroller> _pane;
    platform::ListenerScope _listeners;
    LifeToken _life;
};

} // namespace qv
