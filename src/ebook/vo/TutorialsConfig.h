#pragma once

#include <string>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/display/Geometry.h"

namespace qv::ebook {

// The help overlays' settings, copied from a plain settings object: the
// offset of the contents and index designs from where they were drawn, the
// size of the dimmed layer before the first fit, and the reader's mode.
class TutorialsConfig {
public:
    explicit TutorialsConfig(const Json& settings = Json::object());
    // The texts of one tutorial, one a note or page, in order; none for another key.
    static std::vector<std::string> getLabels(const std::string& key);

    platform::Point offset() const { return _offset; } // (0, 9)
    double width() const { return _width; }            // 1920
    double height() const { return _height; }          // 1100
    bool parentMode() const { return _parentMode; }
    void toParents() { _parentMode = true; }
    void toStudents() { _parentMode = false; }
    TutorialsConfig clone() const { return *this; }

private:
    Json _data;
    platform::Point _offset;
    double _width, _height;
    bool _parentMode;
};

} // namespace qv::ebook
