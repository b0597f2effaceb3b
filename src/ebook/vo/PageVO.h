#pragma once

#include <memory>

namespace qv::platform {
class DisplayItem;
}

namespace qv::ebook {

// One page of a strip: its position among all pages of the strip, from 0, and
// the holder the strip shows it in.
class PageVO {
public:
    using Holder = std::shared_ptr<platform::DisplayItem>;
    PageVO(int index, Holder movie) : _index(index), _movie(std::move(movie)) {}
    int index() const { return _index; }
    const Holder& movie() const { return _movie; }
    void dispose() { _movie.reset(); }

private:
    int _index;
    Holder _movie;
};

} // namespace qv::ebook
