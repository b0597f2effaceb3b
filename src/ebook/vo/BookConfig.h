#pragma once

#include <memory>
#include <string>

#include "platform/codec/Json.h"
#include "platform/display/Geometry.h"

namespace qv::ebook {

class CourseVO;
class MoviesVO;

// The textbook strip's settings: the loaded pages (kept by the reader model)
// and the parsed description (both required, shared with the other strip),
// and from the plain settings object area, align, gap, tests, cover and subcover.
class BookConfig {
public:
    // Throws std::invalid_argument "BookConfig error! Movies required" (checked
    // first), then "BookConfig error! Courses required".
    BookConfig(const Json& settings, const MoviesVO* movies, std::shared_ptr<CourseVO> courses);
    platform::Rect area() const { return _area; }
    const MoviesVO* movies() const { return _movies; }
    const std::shared_ptr<CourseVO>& courses() const { return _courses; }
    const std::string& align() const { return _align; }
    int gap() const { return _gap; }
    bool isTests() const { return _tests; }
    const std::string& coverLabel() const { return _cover; }
    const std::string& subcoverLabel() const { return _subcover; }

private:
    const MoviesVO* _movies;
    std::shared_ptr<CourseVO> _courses;
    platform::Rect _area{0, 0, 500, 400};
    std::string _align = "center";
    int _gap = 1;
    bool _tests = false;
    std::string _cover = "Cover";
    std::string _subcover = "Acknowledgements";
};

} // namespace qv::ebook
