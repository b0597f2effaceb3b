/*
 * Builds the thumb from design clips chosen by axis and lays it out again whenever its length
 * changes. Each setSize stretches the picture, centres the icon along the axis and redraws the
 * press area from the picture's new size, so the three stay together.
 */
#include "components/ui/ScrollBarThumb.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "components/ui/NumberText.h"
#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"

namespace qv {

namespace {

// Throws when the library has no such clip, so the build never goes on with a null part.
std::shared_ptr<platform::DisplayItem> designPart(const std::string& className)
{
    std::string error;
    auto item = platform::ClassLibrary::instance().create(className, &error);
    if (!item)
        throw std::runtime_error("ScrollBarThumb: no design clip " + className + (error.empty() ? "" : ": " + error));
    return item;
}

} // namespace

ScrollBarThumb::ScrollBarThumb(std::string direction) : ThumbAbstract(std::move(direction)) {}

void ScrollBarThumb::addContent()
{
    const bool v = vertical();
    movie = designPart(v ? "ebook4_scroll_thumb" : "ebook4_scroll_thumb_hor");
    icon = designPart(v ? "ebook4_scroll_thumb_icon" : "ebook4_scroll_thumb_icon_hor");
    // Centring across the axis is done once, as setSize changes only the length. A picture 20 wide
    // and an icon 9 wide give trunc(5.5) + 1 = 6.
    if (v)
        icon->setX(std::trunc((movie->width() - icon->width()) / 2) + 1);
    else
        icon->setY(std::trunc((movie->height() - icon->height()) / 2) + 1);
    // Added last, so it lies over the picture and the icon. drawHit relies on the shape being its
    // first child.
    hit = std::make_shared<platform::Container>();
    hit->addChild(std::make_shared<platform::Shape>());
    holder->addChild(movie);
    holder->addChild(icon);
    holder->addChild(hit);
    // A length set before the build wins over the picture's natural one.
    int length = _size >= 0 ? _size : static_cast<int>(v ? movie->height() : movie->width());
    setSize(length);
}

void ScrollBarThumb::setSize(int size)
{
    // The cast gives std::max two ints; a negative size then also ends up at the minimum.
    _size = std::max(size, static_cast<int>(MIN_SIZE));
    if (!movie)
        return;
    if (vertical()) {
        movie->setHeight(_size);
        icon->setY(std::trunc((_size - icon->height()) / 2));
    } else {
        movie->setWidth(_size);
        icon->setX(std::trunc((_size - icon->width()) / 2));
    }
    drawHit();
}

// Centred on the picture, so its corner lies at (-25, -15) from the picture's.
void ScrollBarThumb::drawHit()
{
    auto shape = std::static_pointer_cast<platform::Shape>(hit->childAt(0));
    auto& d = shape->drawing();
    // Without clearing, the rectangle of a longer thumb would remain under the new one.
    d.clear();
    d.beginFill(0xCCCCCC, 0);
    d.drawRect(-HIT_INCREASE.width / 2, -HIT_INCREASE.height / 2, movie->width() + HIT_INCREASE.width,
               movie->height() + HIT_INCREASE.height);
    d.endFill();
}

std::string ScrollBarThumb::toString() const { return "[ScrollBarThumb percent=" + uitext::number(percent) + "]"; }

} // namespace qv
