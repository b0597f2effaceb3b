/*
 * Assembles the zoom slider from left to right: zoom-out button, stretched back, zoom-in button,
 * with a flat track and a thumb over them. Positions build on one another, so the back is resized
 * before anything is placed by its size, and wireParts runs once every part is set.
 */
#include "components/ui/ZoomSlider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/Directions.h"
#include "components/ui/UIFactory.h"
#include "components/ui/ZoomerThumb.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"

namespace qv {

namespace {

constexpr unsigned kMinWidth = 120;

} // namespace

ZoomSlider::ZoomSlider(const SliderConfig& settings) : SliderAbstract(settings) {}

void ZoomSlider::addContent()
{
    std::string error;
    auto zoomer = platform::ClassLibrary::instance().createAs<platform::Container>("ebook4_zoomer", &error);
    auto inner = zoomer ? zoomer->childByName("mc") : nullptr;
    auto shadow = zoomer ? zoomer->childByName("shadow") : nullptr;
    // One check covers a clip that could not be created and a clip lacking either child.
    if (!inner || !shadow)
        throw std::runtime_error("ZoomSlider: the design clip ebook4_zoomer needs \"mc\" and \"shadow\"" +
                                 (error.empty() ? "" : ": " + error));
    back = zoomer;
    platform::Rect own = inner->bounds(inner.get());
    // Keeps 24 points at the left and right and 20 at the top and bottom unstretched; an inner
    // width of 200 leaves a centre of 152.
    inner->setScale9Grid(platform::Rect{24, 20, own.width - 48, own.height - 40});
    inner->setWidth(std::max(config.width(), kMinWidth));
    // Leaves the same margin on the right as on the left: width 120 with the shadow at 10 gives
    // 100. It does not go below 20.
    shadow->setWidth(std::max(inner->width() - 2 * shadow->x(), 20.0));

    up = ButtonsFactory::getButton(ButtonsKeys::ZOOM_IN);
    up->setY(std::trunc((inner->height() - up->height()) / 2));
    down = ButtonsFactory::getButton(ButtonsKeys::ZOOM_OUT);
    down->moveTo(0, std::trunc((inner->height() - down->height()) / 2));
    timer = -1;
    back->setX(down->x() + down->width() + config.gap());
    up->setX(back->x() + back->width() + config.gap());
    // The track spans from button to button, gaps included. A zoom-out button 30 wide at 0, gap 4
    // and a back 120 wide put zoom-in at 158, so the track is 128 long.
    track = ButtonsFactory::getButton(ButtonsKeys::FLAT, up->x() - down->width() - down->x(), inner->height());
    track->setX(down->x() + down->width());

    thumb = UIFactory::getZoomerThumb(Directions::HORIZONTAL);
    thumb->validate();
    const int thumbY = static_cast<int>(std::trunc((track->height() - thumb->height()) / 2));
    thumb->setPosition(static_cast<int>(track->x() + config.thumbGap()), thumbY);
    thumb->setMaxPosition(static_cast<int>(track->x() + track->width() - thumb->width() - config.thumbGap()), thumbY);
    wireParts();
}

} // namespace qv
