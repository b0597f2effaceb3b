#pragma once

#include <map>
#include <memory>

#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class Container;
class Shape;
} // namespace qv::platform

namespace qv::ebook {

// Shows a vector clip through smoothed bitmap snapshots of it, one per frame,
// made the first time the frame shows and reused afterwards, so that a clip
// scaled up stays smooth. The clip itself stays hidden.
class MovieSmoother {
public:
    MovieSmoother() = default;
    ~MovieSmoother() { dispose(); }
    MovieSmoother(const MovieSmoother&) = delete;
    MovieSmoother& operator=(const MovieSmoother&) = delete;

    void init(std::shared_ptr<platform::Clip> clip);
    bool visible() const { return _visible; }
    void setVisible(bool flag) { _visible = flag; }
    void dispose(bool full = true);
    // Runs on every frame of the clip: its current frame's snapshot on top of its container.
    void refresh();
    size_t snapshots() const { return _table.size(); }

private:
    bool showingAlready(const platform::Container* container) const;

    std::shared_ptr<platform::Clip> _source;
    std::map<int, std::shared_ptr<platform::Shape>> _table;
    platform::ListenerScope _listeners;
    bool _visible = true;
};

} // namespace qv::ebook
