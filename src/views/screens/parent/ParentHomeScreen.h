#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "tutorials/ITutorialTarget.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv::platform {
class Clip;
class DisplayItem;
class TextBox;
}

namespace qv {

class AssetContainer;

// The hub of the parent area: a header with Logout and up to five tiles,
// laid out in one row, or in two centred rows when more than three are
// placed. Each tap sends its event from the body; the controller decides.
class ParentHomeScreen : public HeaderAndBodyScreen, public ITutorialTarget {
public:
    static constexpr const char* BODY_CLASS = "ParentHomeBody2";
    static constexpr const char* GRADEBOOK = "gradebook";
    static constexpr const char* SETTINGS = "settings";
    static constexpr const char* ON_DEVICE = "on-device";
    static constexpr const char* ANSWER_KEY = "answer-key";
    static constexpr const char* PASSWORD = "password";
    // The part of the body the tiles are centred in, and the gaps between them.
    static constexpr double BORDER_X = 22, BORDER_Y = 38, BORDER_W = 917, BORDER_H = 460;
    static constexpr double GAP_X = 16, GAP_Y = 1;
    // The password tile's long title shrinks a point at a time to this many lines.
    static constexpr int PASSWORD_TITLE_LINES = 2;
    static constexpr double MIN_TITLE_SIZE = 8;
    // Where the textbook spinner sits from the answer-key tile.
    static constexpr double SPINNER_OFFSET_X = -8, SPINNER_OFFSET_Y = 15;
    static constexpr const char* TOUR = "parent-home";
    static constexpr const char* TOUR_VIEWED_KEY = "tutorial-parent-home-viewed";
    static constexpr int TOUR_DELAY_MS = 500;
    static constexpr double TOUR_FADE_DELAY = 0.1;

    // services: the parent area's (ScreenServices.h).
    ParentHomeScreen(std::shared_ptr<AssetContainer> holder, std::function<void(bool)> enableMethod,
                     std::shared_ptr<ScreenServices> services = nullptr);
    ~ParentHomeScreen() override;

    void layout() override;
    // Takes the tile off the page (false) or puts it back (true); an unknown key changes nothing.
    void placeItem(const std::string& key, bool placed);
    // No gradebook, settings, on-device or answer-key tile is placed.
    bool isBlank() const;
    void enable(bool flag);
    // The answer-key tile's spinner shows while the textbook is not all on the device.
    void loadedEbook();
    const std::shared_ptr<platform::DisplayItem>& ebookSpinner() const { return _spinner; }
    // 1 greys the area, 2 hides the page, 3 shows it again in colour.
    void tutorialAction(int code) override;
    const std::shared_ptr<platform::Clip>& tourButton() const { return _query; }

    // The placed tiles' keys in their order, and a tile's clip (tests, screenshots).
    std::vector<std::string> placedKeys() const;
    std::shared_ptr<platform::Clip> tile(const std::string& key) const;
    // Lowers the field's text size one point at a time until it shows no more
    // lines than given, or the size would go below the smallest.
    static void fitToLines(platform::TextBox& field, int lines);

private:
    struct Tile {
        std::string key;
        std::shared_ptr<platform::Clip> clip;
        bool placed = true;
    };
    void layoutItems();
    void placeSpinner();
    void onTile(const std::string& key);
    void startTour(double delay);
    void cancelTourStart();

    std::function<void(bool)> _enableMethod;
    std::shared_ptr<platform::Container> _items;
    std::shared_ptr<platform::DisplayItem> _spinner;
    std::vector<Tile> _tiles;
    bool _left = false;
    std::shared_ptr<platform::Clip> _query;
    int _tourTimer = 0;
    LifeToken _life;
    platform::ListenerScope _listeners;
};

} // namespace qv
