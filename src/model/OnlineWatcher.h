#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "model/OnlineMark.h"
#include "utils/Seam.h"

namespace qv::platform {
class Container;
}

namespace qv {

// The online mark of the screens: each screen that wants one gets an
// indicator from here, and online()/offline() switch all of them together.
// Starts offline. Containers are remembered by identity and never kept alive.
class OnlineWatcher {
public:
    static constexpr double OFFSET_X = 5;
    static constexpr double REGULAR_OFFSET_Y = 38;
    static constexpr double DEV_OFFSET_Y = 58;
    static constexpr std::string_view FULL_CLIP = "online_indie_full";
    static constexpr std::string_view SHORT_CLIP = "online_indie_short";

    static OnlineWatcher& getInstance();
    // Who draws the marks; the toolkit fills it at start-up.
    static Seam<IOnlineMarkFactory>& marks();
    OnlineWatcher(const OnlineWatcher&) = delete;
    OnlineWatcher& operator=(const OnlineWatcher&) = delete;

    // A new indicator (full-size or short design clip) set to the current
    // state and added to the container: at (x, y) when both are given, else
    // at the default place of the layout, near the bottom-left corner. Only
    // an indicator given neither x nor y follows updatePositions later.
    std::shared_ptr<OnlineMark> addWatcher(const std::shared_ptr<platform::Container>& container, bool fullSize,
        bool developerLayout = false, std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt);
    // Registers an indicator the container holds already, unless the
    // container has one registered or none is given; it stays where it is.
    void updateWatcher(const std::shared_ptr<platform::Container>& container,
        const std::shared_ptr<OnlineMark>& indicator);
    void updatePosition(const platform::Container& container, bool developerLayout);
    void updatePositions(bool developerLayout);
    // The indicator is no longer switched; it stays in the container.
    void removeWatcher(const platform::Container& container);

    void online();
    void offline();
    bool isOnline() const { return _isOnline; }

    // The default place's y for a layout.
    static double defaultY(bool developerLayout);
    std::shared_ptr<OnlineMark> indicatorOf(const platform::Container& container) const;
    size_t indicatorCount() const { return _indicators.size(); }

    // Forgets every indicator and goes offline again.
    void reset();

private:
    struct Registration {
        std::weak_ptr<platform::Container> container;
        std::shared_ptr<OnlineMark> indicator;
    };

    OnlineWatcher() = default;
    // The registration of a container that still exists.
    Registration* find(const platform::Container& container);
    void show(OnlineMark& indicator) const;
    void switchAll();

    bool _isOnline = false;
    std::vector<std::shared_ptr<OnlineMark>> _indicators;
    std::map<const platform::Container*, Registration> _indicatorsHash;
    std::map<const platform::Container*, bool> _positionHash;
};

} // namespace qv
