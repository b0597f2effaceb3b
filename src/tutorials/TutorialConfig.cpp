/*
 * Reads one tour from JSON and steps through its frames. The constructor keeps the frames that
 * fits accepts, in their order; nextFrame then moves _position from -1 up to the frame count,
 * where currentFrame answers null. The list does not change while stepping, so a returned pointer
 * outlasts later steps.
 */
#include "tutorials/TutorialConfig.h"

#include <limits>

#include "platform/codec/Json.h"
#include "utils/JsonNumber.h"

namespace qv {

TutorialConfig::TutorialConfig(const Json& tour, bool desktop, bool mobileData)
{
    // Anything but an object leaves the defaults: id "blank", exit action -1 and no frames.
    if (!tour.is_object())
        return;
    if (auto id = tour.find("id"); id != tour.end() && id->is_string() && !id->get<std::string>().empty())
        _id = id->get<std::string>();
    if (auto h = tour.find("highlights-movie"); h != tour.end() && h->is_object()) {
        if (auto id = h->find("id"); id != h->end() && id->is_string())
            _highlightsId = id->get<std::string>();
        auto num = [&](const char* key, double fallback) {
            auto v = h->find(key);
            return v != h->end() && v->is_number() ? v->get<double>() : fallback;
        };
        _highlightsPos = {num("x", 0), num("y", 0)};
        _highlightsScale = num("scale", 1);
    }
    if (auto e = JsonNumber::member(tour, "exit-action", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        _exitAction = *e;
    if (auto frames = tour.find("frames"); frames != tour.end() && frames->is_array())
        for (const auto& f : *frames) {
            TutorialFrameConfig frame(f);
            if (fits(frame, desktop, mobileData))
                _frames.push_back(std::move(frame));
        }
}

// The flags only rule devices out: an unmarked frame fits everywhere, and one marked both mobile
// and desktop fits nowhere.
bool TutorialConfig::fits(const TutorialFrameConfig& frame, bool desktop, bool mobileData)
{
    if (desktop && frame.isMobile())
        return false;
    if (!desktop && frame.isDesktop())
        return false;
    if (!mobileData && frame.hasMobileData())
        return false;
    if (mobileData && frame.hasNoMobileData())
        return false;
    return true;
}

const TutorialFrameConfig* TutorialConfig::nextFrame()
{
    // The cast matters: compared as unsigned, -1 would be huge and the position would never
    // advance. Two frames give positions 0, 1, 2 and then 2 again.
    if (_position < static_cast<int>(_frames.size()))
        ++_position;
    return currentFrame();
}

const TutorialFrameConfig* TutorialConfig::currentFrame() const
{
    if (_position < 0 || _position >= static_cast<int>(_frames.size()))
        return nullptr;
    return &_frames[static_cast<size_t>(_position)];
}

bool TutorialConfig::hasNextFrame() const { return _position + 1 < static_cast<int>(_frames.size()); }

} // namespace qv
