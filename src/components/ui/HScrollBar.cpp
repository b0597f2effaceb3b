/*
 * Builds a horizontal scroll bar from two arrows, a track and a thumb, and measures the thumb
 * against the target's width.
 */
#include "components/ui/HScrollBar.h"

#include <cmath>

#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/Directions.h"
#include "components/ui/ScrollBarThumb.h"
#include "components/ui/UIFactory.h"
#include "components/ui/UnmaskedBounds.h"

namespace qv {

HScrollBar::HScrollBar(const ScrollBarConfig& settings) : ScrollBarAbstract(settings) {}

void HScrollBar::addContent()
{
    const platform::Rect a = config.area();
    const int g = config.gap();
    const int o = config.offset();
    setY(a.y + a.height + config.padding());

    up = ButtonsFactory::getButton(ButtonsKeys::ARROW_LEFT);
    up->moveTo(0, 0);
    down = ButtonsFactory::getButton(ButtonsKeys::ARROW_RIGHT);
    // With width 300, arrows 20 wide, gap 2 and offset 5, this arrow stands at 270 and the track
    // is 246 long, running from 22 to 268.
    down->setX(std::trunc(a.width - down->width() - 2 * o));
    const double length = std::trunc(a.width - up->width() - down->width() - 2 * g - 2 * o);
    track = ButtonsFactory::getButton(ButtonsKeys::FLAT, length, up->height());
    track->setX(up->width() + g);
    trackBack = UIFactory::getScrollTrack(Directions::HORIZONTAL);
    trackBack->setWidth(length);
    trackBack->moveTo(up->width() + g, std::trunc((up->height() - trackBack->height()) / 2));
    thumb = UIFactory::getScrollBarThumb(Directions::HORIZONTAL);
    // The thumb is validated before its height is read to centre it.
    thumb->validate();
    const int thumbY = static_cast<int>(std::trunc((up->height() - thumb->height()) / 2));
    thumb->setPosition(static_cast<int>(trackBack->x()), thumbY);
    thumb->setMaxPosition(static_cast<int>(trackBack->x() + length), thumbY);
    // Wiring and measuring come last, once all the parts exist.
    wireParts();
    measureThumb();
}

void HScrollBar::update(double percent)
{
    measureThumb();
    // NaN, the default, means measure only and leaves the thumb's percent alone.
    if (!std::isnan(percent) && thumb)
        thumb->setPercent(percent);
}

bool HScrollBar::contentExceeds() const
{
    auto t = target;
    // Without a target nothing exceeds the area.
    return t && unmaskedBounds(*t).width > config.area().width;
}

} // namespace qv
