/*
 * Lays out a vertical bar from the configured area: arrows first, then the track between them,
 * then the thumb, since each step uses sizes from the one before. wireParts and measureThumb come
 * last, once the parts exist. Later updates measure the thumb again before moving it.
 */
#include "components/ui/VScrollBar.h"

#include <cmath>

#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/Directions.h"
#include "components/ui/ScrollBarThumb.h"
#include "components/ui/UIFactory.h"
#include "components/ui/UnmaskedBounds.h"

namespace qv {

VScrollBar::VScrollBar(const ScrollBarConfig& settings) : ScrollBarAbstract(settings) {}

void VScrollBar::addContent()
{
    const platform::Rect a = config.area();
    const int g = config.gap();
    const int o = config.offset();
    setX(a.x + a.width + config.padding());

    up = ButtonsFactory::getButton(ButtonsKeys::ARROW_UP);
    up->moveTo(0, 0);
    down = ButtonsFactory::getButton(ButtonsKeys::ARROW_DOWN);
    down->setY(std::trunc(a.height - down->height() - 2 * o));
    // With height 400, arrows 20 high, gap 2 and offset 5, the down arrow sits at 370 and the
    // length is 346. The track then runs from 22 to 368, leaving the same gap of 2 at both ends.
    const double length = std::trunc(a.height - up->height() - down->height() - 2 * g - 2 * o);
    track = ButtonsFactory::getButton(ButtonsKeys::FLAT, up->width(), length);
    track->setY(up->height() + g);
    trackBack = UIFactory::getScrollTrack(Directions::VERTICAL);
    trackBack->setHeight(length);
    trackBack->moveTo(std::trunc((up->width() - trackBack->width()) / 2), up->height() + g);
    thumb = UIFactory::getScrollBarThumb(Directions::VERTICAL);
    // Validated before its width is read for centring.
    thumb->validate();
    const int thumbX = static_cast<int>(std::trunc((up->width() - thumb->width()) / 2));
    thumb->setPosition(thumbX, static_cast<int>(trackBack->y()));
    thumb->setMaxPosition(thumbX, static_cast<int>(trackBack->y() + length));
    wireParts();
    measureThumb();
}

void VScrollBar::update(double percent)
{
    measureThumb();
    // NaN, the default argument, means measure only and leave the thumb where it is.
    if (!std::isnan(percent) && thumb)
        thumb->setPercent(percent);
}

bool VScrollBar::contentExceeds() const
{
    auto t = target;
    return t && unmaskedBounds(*t).height > config.area().height;
}

} // namespace qv
