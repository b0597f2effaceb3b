#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::mail {

class SortingEntity;

// The sort headers as one control: a tap resets the others, turns the tapped
// one and sends "soring-changed".
class SortingsEntity : public platform::EventDispatcher {
public:
    explicit SortingsEntity(std::vector<std::shared_ptr<SortingEntity>> headers);
    ~SortingsEntity() override;

    // The key of the last header, in the group's order, that has one.
    std::optional<std::string> sorting() const;
    void setSorting(const std::optional<std::string>& key);
    const std::vector<std::shared_ptr<SortingEntity>>& headers() const { return _headers; }
    void dispose();

private:
    void tapped(SortingEntity* header);

    std::vector<std::shared_ptr<SortingEntity>> _headers;
    platform::ListenerScope _headerListeners;
};

} // namespace qv::mail
