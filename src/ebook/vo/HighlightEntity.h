#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ebook/vo/PageVO.h"
#include "platform/codec/Json.h"

namespace qv::platform {
class Shape;
}

namespace qv::ebook {

// The marker bars of one page of one strip, oldest first, each with its colour
// and alpha, and the page's saved record:
// {"page": index, "shapes": [{"x","y","w","h","c","a"}]} in page units, the
// colour a decimal 24-bit RGB value.
class HighlightEntity {
public:
    using Bar = std::shared_ptr<platform::Shape>;
    explicit HighlightEntity(PageVO page);

    const PageVO& page() const { return _page; }
    // A bar already recorded keeps its colour and alpha.
    void addShape(const Bar& bar, uint32_t color, double alpha);
    // Takes a recorded bar off its parent; an unknown bar is ignored.
    void removeShape(const Bar& bar);
    // Redraws the bar in the colour, keeping its place, size and blending.
    void colorShape(const Bar& bar, uint32_t color, double alpha);
    // The newest bar whose drawn area holds the stage point, or null.
    Bar hitTest(double x, double y) const;
    void showShapes(bool show);
    bool hasShape(const Bar& bar) const { return _hash.count(bar.get()) > 0; }
    const std::vector<Bar>& shapes() const { return _shapes; }
    std::optional<uint32_t> colorOf(const Bar& bar) const;
    void dispose();
    // None when the page has no bars, so such a page is never saved.
    std::optional<Json> toJSON() const;
    std::string toString() const;

    // A bar filled in one colour over (0, 0, w, h), multiplied onto the page.
    static Bar makeBar(double w, double h, uint32_t color, double alpha);

private:
    struct Paint {
        uint32_t color;
        double alpha;
    };
    PageVO _page;
    std::vector<Bar> _shapes;
    std::map<const platform::Shape*, Paint> _hash;
};

} // namespace qv::ebook
