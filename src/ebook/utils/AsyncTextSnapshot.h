#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/core/RunLoop.h"
#include "platform/events/EventDispatcher.h"

namespace qv::platform {
class DisplayItem;
class StaticTextSnapshot;
} // namespace qv::platform

namespace qv::ebook {

// The text lines of one page, read from its static text in slices so that a
// long page never stalls the screen: 150 characters a tick, a character joining
// the line of the character before it when their tops lie less than 7 apart.
// Events (platform Event, no data): TICK after each slice but the last,
// COMPLETE after the last.
class AsyncTextSnapshot : public platform::EventDispatcher {
public:
    static constexpr const char* TICK = "tick";
    static constexpr const char* COMPLETE = "complete";
    static constexpr int CHARS_PER_SLICE = 150;
    static constexpr double LINE_JOIN = 7;
    static constexpr int DEFAULT_TICK_MS = 1000 / 24;

    // One text line in page units, keyed by its top y.
    struct Line {
        double minX = 0;
        double maxX = 0;
        double y = 0;
        double height = 0;
        std::string chars; // without blanks
    };
    using Handler = std::function<void(AsyncTextSnapshot&)>;

    // A negative tick means the default.
    explicit AsyncTextSnapshot(std::shared_ptr<platform::DisplayItem> page, int tickMs = -1);
    ~AsyncTextSnapshot() override;

    // The first slice runs at once; ignored when launched or disposed.
    void launch(Handler handler);
    bool isCompleted() const { return _completed; }
    bool isLaunched() const { return _launched; }
    bool checkSource(const platform::DisplayItem* page) const { return page && _page.get() == page; }
    // The lines whose y lies between the two values, both included, in ascending y.
    std::vector<Line> findByY(double y1, double y2) const;
    // Empty before completion.
    std::map<double, Line> getResults() const;
    std::string getReport() const;
    int id() const { return _id; }
    int ticks() const { return _ticks; }
    void dispose();

private:
    void slice();
    void stopTimer();

    const int _id;
    std::shared_ptr<platform::DisplayItem> _page;
    std::unique_ptr<platform::StaticTextSnapshot> _text;
    int _tickMs;
    int _position = 0;
    int _count = 0;
    struct Previous {
        double x, y;
        char32_t character;
    };
    std::optional<Previous> _previous;
    int _ticks = 0;
    std::map<double, Line> _lines;
    std::vector<double> _keys; // the kept lines' y, ascending
    bool _launched = false;
    bool _completed = false;
    bool _disposed = false;
    Handler _handler;
    platform::RunLoop::TimerId _timer = 0;
    platform::LifeToken _life;
};

} // namespace qv::ebook
