/*
 * Creates the thumb picture for the direction, throwing if it is unavailable, and lays a larger
 * press area over it in the same holder.
 */
#include "components/ui/ZoomerThumb.h"

#include <stdexcept>

#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"

namespace qv {

ZoomerThumb::ZoomerThumb(std::string direction) : ThumbAbstract(std::move(direction)) {}

void ZoomerThumb::addContent()
{
    const char* name = vertical() ? "ebook4_zoomer_thumb_ver" : "ebook4_zoomer_thumb";
    std::string error;
    movie = platform::ClassLibrary::instance().create(name, &error);
    if (!movie)
        throw std::runtime_error(std::string("ZoomerThumb: no design clip ") + name + (error.empty() ? "" : ": " + error));
    holder->addChild(movie);
    hit = std::make_shared<platform::Container>();
    auto shape = std::make_shared<platform::Shape>();
    // Zero alpha keeps the press area from hiding the picture beneath it.
    shape->drawing().beginFill(0xCCCCCC, 0);
    // Half the increase goes on each side: a 20 by 20 picture at 0, 0 gets a 70 by 50 area
    // starting at -25, -15.
    shape->drawing().drawRect(movie->x() - HIT_INCREASE.width / 2, movie->y() - HIT_INCREASE.height / 2,
                              movie->width() + HIT_INCREASE.width, movie->height() + HIT_INCREASE.height);
    shape->drawing().endFill();
    hit->addChild(shape);
    holder->addChild(hit);
}

} // namespace qv
