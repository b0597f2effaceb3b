#pragma once

#include <string>

#include "platform/codec/JsonFwd.h"
#include "platform/display/Geometry.h"

namespace qv {

// One frame of a tour as the configuration gives it; every missing or
// mistyped value takes its default.
class TutorialFrameConfig {
public:
    explicit TutorialFrameConfig(const Json& frame);

    const std::string& getID() const { return _id; }
    const std::string& getType() const { return _type; }
    const std::string& getText() const { return _text; }
    const std::string& getMovieSource() const { return _movieSource; }
    const std::string& getMovieText() const { return _movieText; }
    platform::Point getInfoPoint() const { return _info; }
    platform::Rect getInfoFrame() const { return _frame; }
    int getShowAction() const { return _showAction; }
    int getHideAction() const { return _hideAction; }
    int getHighlight() const { return _highlight; }
    bool isMobile() const { return _mobile; }
    bool isDesktop() const { return _desktop; }
    bool hasMobileData() const { return _mobileData; }
    bool hasNoMobileData() const { return _noMobileData; }
    // The design clip of the frame: "tutorials_" and the id with "-" made "_".
    std::string clipName() const;
    std::string toString() const;

    // "tutorials_" + name with every "-" replaced by "_".
    static std::string clipNameOf(const std::string& name);

private:
    std::string _id = "-";
    std::string _type = "blank";
    std::string _text = "-";
    std::string _movieSource;
    std::string _movieText;
    platform::Point _info{0, 0};
    platform::Rect _frame{0, 0, 50, 50};
    int _showAction = -1;
    int _hideAction = -1;
    int _highlight = -1;
    bool _mobile = false;
    bool _desktop = false;
    bool _mobileData = false;
    bool _noMobileData = false;
};

} // namespace qv
