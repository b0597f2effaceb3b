#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/display/Geometry.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv::ebook {

// The answer-key strip's settings: the pages in order (required), and from the
// plain settings object area, chapters [{page, title}], title, align, gap,
// pageOffset and cover.
class CustomBookConfig {
public:
    using Page = std::shared_ptr<platform::DisplayItem>;
    struct Chapter {
        int page;
        std::string title;
    };
    // Throws std::invalid_argument "CustomBookConfig error! Movies required" without pages.
    CustomBookConfig(const Json& settings, std::optional<std::vector<Page>> movies);

    const std::string& title() const { return _title; }
    platform::Rect area() const { return _area; }
    const std::vector<Page>& movies() const { return _movies; }
    const std::string& align() const { return _align; }
    int gap() const { return _gap; }
    int pageOffset() const { return _pageOffset; }
    std::vector<Chapter> chapters() const { return _chapters; }
    const std::string& coverLabel() const { return _cover; }
    void dispose() { _movies.clear(); }

private:
    std::vector<Page> _movies;
    platform::Rect _area{0, 0, 500, 400};
    std::vector<Chapter> _chapters;
    std::string _title = "Answer Key";
    std::string _align = "center";
    int _gap = 1;
    int _pageOffset = 0;
    std::string _cover = "Cover";
};

} // namespace qv::ebook
