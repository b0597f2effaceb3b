#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "platform/display/Geometry.h"
#include "tutorials/TutorialFrameConfig.h"

namespace qv {

// One tour: its highlights layer, exit action and the frames that fit the
// running device, with a position that starts before the first frame.
class TutorialConfig {
public:
    TutorialConfig(const Json& tour, bool desktop, bool mobileData);

    const std::string& getID() const { return _id; }
    const std::string& getHighlightsID() const { return _highlightsId; }
    platform::Point getHighlightsPos() const { return _highlightsPos; }
    double getHighlightsScale() const { return _highlightsScale; }
    int getExitAction() const { return _exitAction; }
    const std::vector<TutorialFrameConfig>& frames() const { return _frames; }

    // The next frame, or none past the last (and again none after that).
    const TutorialFrameConfig* nextFrame();
    const TutorialFrameConfig* currentFrame() const;
    bool hasNextFrame() const;
    void reset() { _position = -1; }

    // Whether a frame exists in this build on this device.
    static bool fits(const TutorialFrameConfig& frame, bool desktop, bool mobileData);

private:
    std::string _id = "blank";
    std::string _highlightsId;
    platform::Point _highlightsPos{0, 0};
    double _highlightsScale = 1;
    int _exitAction = -1;
    std::vector<TutorialFrameConfig> _frames;
    int _position = -1;
};

} // namespace qv
