#include "components/softKeyboard/KeyMapEntry.h"

#include <vector>

namespace qv {

KeyMapEntry::KeyMapEntry(std::string_view text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t blank = text.find(' ', start);
        pieces.emplace_back(text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
        if (blank == std::string_view::npos)
            break;
        start = blank + 1;
    }
    id = pieces[0];
    instanceNm = "key" + id;
    if (pieces.size() < 2) {
        hasLabel = false;
        return;
    }
    labelUp = pieces[1];
    if (auto underscore = labelUp.find('_'); underscore != std::string::npos)
        labelUp[underscore] = ' ';
    labelDown = pieces.size() > 2 ? pieces[2] : labelUp;
}

} // namespace qv
