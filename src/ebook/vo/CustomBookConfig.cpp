/*
 * Reads the answer-key strip's settings from JSON once, in the constructor, and holds the page
 * list handed in with them.
 */
#include "ebook/vo/CustomBookConfig.h"

#include <stdexcept>

#include "components/ui/SettingsValues.h"

namespace qv::ebook {

CustomBookConfig::CustomBookConfig(const Json& settings, std::optional<std::vector<Page>> movies)
{
    // Only an absent list is refused; an empty one is accepted.
    if (!movies)
        throw std::invalid_argument("CustomBookConfig error! Movies required");
    _movies = std::move(*movies);
    const Json& d = settings.is_object() ? settings : Json::object();
    // Each side falls back by itself: an area with just x 20 becomes (20, 0, 500, 400).
    if (auto it = d.find("area"); it != d.end() && it->is_object())
        _area = {settings::number(*it, "x", 0), settings::number(*it, "y", 0), settings::number(*it, "width", 500),
                 settings::number(*it, "height", 400)};
    if (auto it = d.find("chapters"); it != d.end() && it->is_array())
        for (const auto& chapter : *it)
            if (chapter.is_object())
                _chapters.push_back({settings::integer(chapter, "page", 0), settings::text(chapter, "title", "")});
    // The fallback passed is the member's own initial value, so defaults are set in the class
    // definition.
    _title = settings::text(d, "title", _title);
    _align = settings::text(d, "align", _align);
    _gap = settings::integer(d, "gap", _gap);
    _pageOffset = settings::integer(d, "pageOffset", _pageOffset);
    _cover = settings::text(d, "cover", _cover);
}

} // namespace qv::ebook
