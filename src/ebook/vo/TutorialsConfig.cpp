/*
 * Works out a tutorial's offset, size and mode from the settings, and separately hands out the
 * fixed texts of a tutorial by its key. The texts do not depend on any setting, so getLabels needs
 * nothing from the constructor.
 */
#include "ebook/vo/TutorialsConfig.h"

#include "components/ui/SettingsValues.h"
#include "constants/Layout.h"
#include "ebook/constants/UIKeys.h"

namespace qv::ebook {

TutorialsConfig::TutorialsConfig(const Json& settings) : _data(settings.is_object() ? settings : Json::object())
{
    _offset = settings::point(_data, "offset", {0, 9});
    // The defaults are twice the layout's size, and the settings may replace them below.
    const double defaultWidth = 2.0 * Layout::DEFAULT_WIDTH, defaultHeight = 2.0 * Layout::DEFAULT_HEIGHT;
    _width = defaultWidth;
    _height = defaultHeight;
    // A size counts only with both sides given; a side of 0 or less keeps its default.
    const Json size = _data.contains("size") && _data["size"].is_object() ? _data["size"] : Json::object();
    // {"width": 500} alone changes nothing; width 500 with height 0 gives 500 by the default
    // height.
    if (settings::hasNumber(size, "width") && settings::hasNumber(size, "height")) {
        const double w = settings::number(size, "width", defaultWidth), h = settings::number(size, "height", defaultHeight);
        _width = w > 0 ? w : defaultWidth;
        _height = h > 0 ? h : defaultHeight;
    }
    _parentMode = settings::flag(_data, "parentMode", false);
}

// Builds a new list on each call. An unknown key falls through to an empty list, so a caller has
// to check the size before it takes the first text.
std::vector<std::string> TutorialsConfig::getLabels(const std::string& key)
{
    // The first text carries its own line breaks; the other tutorials' texts have none.
    if (key == UIKeys::CONTENT_TUTORIAL)
        return {"This is the Table of Contents screen.\nEach time you open the E-book, you'll\nstart here. Just find the "
                "lesson\n number you want and click on it.",
                "Click these buttons to browse the various pages of the Table of Contents."};
    if (key == UIKeys::INDEXES_TUTORIAL)
        return {"Click on the entry\u2019s page number to jump to that page of the E-book.",
                "Find the term you\u2019re looking for by clicking on the letter the word starts with.",
                "Click these buttons to browse the various pages of the Index."};
    // One page a text: a fourth page that said the second page's text again only repeated it.
    if (key == UIKeys::HIGHLIGHT_TUTORIAL)
        return {"To highlight something, first click and hold on part of that text for about one second.",
                "When you see a circle appear, that means it\u2019s time to highlight, so just move your mouse to "
                "highlight the text.",
                "If you press and hold on one of your existing highlights, you can delete it or change its color."};
    return {};
}

} // namespace qv::ebook
