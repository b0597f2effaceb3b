/*
 * Creates the parts that scroll bars and sliders are assembled from. Most calls just construct a
 * widget from the given settings or direction. The track is different: it is created by name from
 * the class library and given a stretch grid before it is returned.
 */
#include "components/ui/UIFactory.h"

#include <stdexcept>

#include "components/ui/HScrollBar.h"
#include "components/ui/ScrollBarThumb.h"
#include "components/ui/VScrollBar.h"
#include "components/ui/ZoomSlider.h"
#include "components/ui/ZoomerThumb.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"

namespace qv {

std::shared_ptr<ScrollBarAbstract> UIFactory::getScrollBar(const ScrollBarConfig& config)
{
    if (config.direction() == Directions::VERTICAL)
        return std::make_shared<VScrollBar>(config);
    return std::make_shared<HScrollBar>(config);
}

std::shared_ptr<ScrollBarThumb> UIFactory::getScrollBarThumb(const std::string& direction)
{
    return std::make_shared<ScrollBarThumb>(direction);
}

std::shared_ptr<platform::Clip> UIFactory::getScrollTrack(const std::string& direction)
{
    // Any direction other than VERTICAL gets the horizontal art.
    const char* name = direction == Directions::VERTICAL ? "ebook4_scroll_track" : "ebook4_scroll_track_hor";
    std::string error;
    auto track = platform::ClassLibrary::instance().createAs<platform::Clip>(name, &error);
    // Callers use the track without a null check, so a failed creation throws here, with the
    // library's message when there is one.
    if (!track)
        throw std::runtime_error(std::string("UIFactory: no design clip ") + name + (error.empty() ? "" : ": " + error));
    platform::Rect b = track->bounds(track.get());
    // The grid is the stretchable centre: a track of 20 by 100 gives 12 by 92 starting at 4, 4.
    track->setScale9Grid(platform::Rect{4, 4, b.width - 8, b.height - 8});
    return track;
}

std::shared_ptr<ZoomSlider> UIFactory::getZoomSlider(const SliderConfig& config)
{
    return std::make_shared<ZoomSlider>(config);
}

std::shared_ptr<ZoomerThumb> UIFactory::getZoomerThumb(const std::string& direction)
{
    return std::make_shared<ZoomerThumb>(direction);
}

} // namespace qv
