#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {
class Event;
class EventDispatcher;
class ListenerScope;
} // namespace qv::platform

namespace qv {

// One group of screen events of the controller: a table of event names and
// their handlers, wired once on the view manager and held by the scope given.
class ControllerEventGroup {
public:
    using Handler = std::function<void(platform::Event&)>;
    struct Entry {
        std::string event;
        Handler handler;
    };

    explicit ControllerEventGroup(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    // A second handler for a name already in the table replaces the first.
    void add(std::string_view event, Handler handler);
    const std::vector<Entry>& entries() const { return _entries; }
    bool handles(std::string_view event) const;
    // One listener per entry on the source, held by the given scope.
    void wire(platform::EventDispatcher& source, platform::ListenerScope& listeners) const;

private:
    std::string _name;
    std::vector<Entry> _entries;
};

} // namespace qv
