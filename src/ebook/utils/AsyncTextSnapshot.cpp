/*
 * Reads a page's characters slice by slice and groups them into lines by their top edge. launch
 * runs one slice at once and leaves the rest to an interval timer. The last slice drops lines with
 * no visible text, then calls the handler and after it the COMPLETE listeners. The line queries
 * give nothing before that point or after dispose.
 */
#include "ebook/utils/AsyncTextSnapshot.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayItem.h"
#include "platform/events/Event.h"
#include "platform/movie/StaticTextSnapshot.h"
#include "platform/text/Utf8.h"

namespace qv::ebook {

namespace {

int nextId()
{
    static int counter = 0;
    return ++counter;
}

bool blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0; }

} // namespace

AsyncTextSnapshot::AsyncTextSnapshot(std::shared_ptr<platform::DisplayItem> page, int tickMs)
    : _id(nextId()), _page(std::move(page)), _tickMs(tickMs < 0 ? DEFAULT_TICK_MS : tickMs)
{
    // Without a page the count stays 0, so launch completes in its first slice with no lines.
    if (_page) {
        _text = std::make_unique<platform::StaticTextSnapshot>(_page);
        _count = _text->charCount();
    }
}

AsyncTextSnapshot::~AsyncTextSnapshot()
{
    // Ended first so that a guarded timer callback can no longer reach the dying object.
    _life.end();
    stopTimer();
}

void AsyncTextSnapshot::stopTimer()
{
    if (!_timer)
        return;
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->clearTimer(_timer);
    _timer = 0;
}

void AsyncTextSnapshot::launch(Handler handler)
{
    if (_launched || _disposed)
        return;
    _launched = true;
    _handler = std::move(handler);
    slice();
    // A page of up to 150 characters is finished by the call above and needs no timer.
    if (!_completed && !_disposed)
        _timer = platform::RunLoop::current().setInterval(_tickMs, _life.guard([this] { slice(); }));
}

void AsyncTextSnapshot::slice()
{
    if (_completed || _disposed)
        return;
    ++_ticks;
    // With 320 characters the slices are 0-150, 150-300 and 300-320: two TICKs, then COMPLETE.
    int end = _position + CHARS_PER_SLICE;
    const bool last = end >= _count;
    end = std::min(end, _count);
    const auto info = _text && end > _position ? _text->charInfo(_position, end) : std::vector<platform::StaticTextSnapshot::CharInfo>{};
    for (const auto& c : info) {
        double left = c.corners[0].x, right = left, top = c.corners[0].y, bottom = top;
        for (const auto& p : c.corners) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        // The snapped top is what gets remembered, so a line cannot drift: tops 100, 103, 108 give
        // 100, 100 and a new line at 108, as 108 is compared with 100. Snapping also makes the
        // exact lookup by a double key work.
        if (_previous && std::abs(top - _previous->y) < LINE_JOIN)
            top = _previous->y;
        const bool isBlank = blank(c.character);
        auto it = _lines.find(top);
        if (it == _lines.end()) {
            // The height is that of the line's first character; later ones only widen the line.
            Line line{left, right, top, std::round((bottom - top) * 100) / 100, ""};
            if (!isBlank)
                line.chars = platform::Utf8::encode(std::u32string(1, c.character));
            _lines.emplace(top, std::move(line));
        } else {
            it->second.minX = std::min(it->second.minX, left);
            it->second.maxX = std::max(it->second.maxX, right);
            if (!isBlank)
                it->second.chars += platform::Utf8::encode(std::u32string(1, c.character));
        }
        _previous = Previous{right, top, c.character};
    }
    if (!last) {
        _position += CHARS_PER_SLICE;
        platform::Event tick(TICK);
        dispatchEvent(tick);
        return;
    }
    stopTimer();
    _completed = true;
    // Blanks widen lines but add no text, so a line of blanks alone is still empty here.
    for (auto it = _lines.begin(); it != _lines.end();)
        it = it->second.chars.empty() ? _lines.erase(it) : std::next(it);
    _keys.clear();
    for (const auto& [y, line] : _lines)
        _keys.push_back(y);
    // The handler may destroy or dispose this object, so its life is checked before members are
    // used again.
    auto life = _life.watch();
    if (_handler)
        _handler(*this);
    if (life.expired() || _disposed)
        return;
    platform::Event complete(COMPLETE);
    dispatchEvent(complete);
}

std::vector<AsyncTextSnapshot::Line> AsyncTextSnapshot::findByY(double y1, double y2) const
{
    std::vector<Line> found;
    if (!_completed || _disposed)
        return found;
    // The bounds may come in either order: with lines at 100, 120 and 140, (125, 100) finds the
    // first two.
    const double from = std::min(y1, y2), to = std::max(y1, y2);
    for (auto it = _lines.lower_bound(from); it != _lines.end() && it->first <= to; ++it)
        found.push_back(it->second);
    return found;
}

std::map<double, AsyncTextSnapshot::Line> AsyncTextSnapshot::getResults() const
{
    return _completed ? _lines : std::map<double, Line>{};
}

std::string AsyncTextSnapshot::getReport() const
{
    std::string report = "AsyncTextSnapshot id #" + std::to_string(_id) + "\n";
    report += "characters: " + std::to_string(_count) + "\n";
    report += "tick: " + std::to_string(_ticks) + "\n";
    report += std::string("status: ") +
              (_disposed ? "disposed" : _completed ? "completed" : _launched ? "launched" : "not launched") + "\n";
    if (_completed && !_disposed)
        report += "shapes num: " + std::to_string(_lines.size()) + "\n";
    return report;
}

void AsyncTextSnapshot::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    stopTimer();
    _page.reset();
    _text.reset();
    _previous.reset();
    _position = 0;
    _lines.clear();
    _keys.clear();
    _handler = nullptr;
}

} // namespace qv::ebook
