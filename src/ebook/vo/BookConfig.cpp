/*
 * Reads the strip's settings over the defaults of the fields, after checking the two required
 * parts. Settings that are not an object count as empty.
 */
#include "ebook/vo/BookConfig.h"

#include <stdexcept>

#include "components/ui/SettingsValues.h"

namespace qv::ebook {

BookConfig::BookConfig(const Json& settings, const MoviesVO* movies, std::shared_ptr<CourseVO> courses)
    : _movies(movies), _courses(std::move(courses))
{
    if (!_movies)
        throw std::invalid_argument("BookConfig error! Movies required");
    if (!_courses)
        throw std::invalid_argument("BookConfig error! Courses required");
    const Json d = settings.is_object() ? settings : Json::object();
    // An area object replaces the whole default, each absent number with its own fallback: {"x":
    // 20} gives 20, 0, 500, 400.
    if (auto it = d.find("area"); it != d.end() && it->is_object())
        _area = {settings::number(*it, "x", 0), settings::number(*it, "y", 0), settings::number(*it, "width", 500),
                 settings::number(*it, "height", 400)};
    _align = settings::text(d, "align", _align);
    _gap = settings::integer(d, "gap", _gap);
    _tests = settings::flag(d, "tests", false);
    _cover = settings::text(d, "cover", _cover);
    _subcover = settings::text(d, "subcover", _subcover);
}

} // namespace qv::ebook
