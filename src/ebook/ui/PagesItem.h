#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"

namespace qv::ebook {

// The page column of an index row: one line a part, right-aligned on the
// item's origin and stacked downwards. A part that reads as a page number or
// range is a link that hands its (first) page to the handler; any other part
// is plain text.
class PagesItem : public platform::Container {
public:
    using Handler = std::function<void(int page)>;
    struct Line {
        std::shared_ptr<platform::Container> clip;
        std::string part;
        bool link = false;
    };

    explicit PagesItem(Handler handler);
    void populate(const std::vector<std::string>& parts, double gap = 5);
    void reset();
    void move(double x, double y) { moveTo(x, y); }
    const std::vector<Line>& lines() const { return _lines; }
    // The widest line, 0 when there is none.
    double widest() const;

private:
    Handler _handler;
    std::vector<Line> _lines;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
