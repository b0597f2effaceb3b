#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/StyledText.h"

namespace qv::platform {

// The small HTML subset text boxes take: <font face size color>, <b>, <i>,
// <u>, <br>, <p align>, and the entities &amp; &lt; &gt; &quot; &apos; &nbsp;
// &#N; &#xN;. Tag and attribute names are case-blind; other tags are dropped
// and their text kept; a "<" or "&" that starts no tag or entity is text.
// The result is plain characters with formats: no markup reaches pango.
class HtmlText {
public:
    struct Result {
        std::u32string text;
        std::vector<FormatRun> runs;
    };

    // base is the complete format of text outside any tag.
    static Result parse(std::string_view html, const TextFormat& base);
};

} // namespace qv::platform
