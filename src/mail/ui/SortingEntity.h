#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv::mail {

// One sort header of the binder page: its hit area and its arrow (frame 1
// descending, 2 ascending), its two keys and the key of its first tap.
// Sends "tapped" with itself on a tap.
class SortingEntity : public platform::EventDispatcher {
public:
    SortingEntity(std::shared_ptr<platform::DisplayItem> hit, std::shared_ptr<platform::Clip> arrow,
                  std::string descend, std::string ascend, const std::string& start, std::string first);
    ~SortingEntity() override;

    const std::optional<std::string>& sorting() const { return _current; }
    // A key that is neither of its two sets none.
    void setSorting(const std::optional<std::string>& key);
    void reset() { setSorting(std::nullopt); }
    void swap();
    void dispose();
    const std::shared_ptr<platform::DisplayItem>& hit() const { return _hit; }
    const std::shared_ptr<platform::Clip>& arrow() const { return _arrow; }

private:
    std::shared_ptr<platform::DisplayItem> _hit;
    std::shared_ptr<platform::Clip> _arrow;
    std::string _descend, _ascend, _first;
    std::optional<std::string> _current;
    platform::ListenerScope _hitListener;
};

} // namespace qv::mail
