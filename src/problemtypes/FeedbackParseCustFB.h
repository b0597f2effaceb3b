#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/text/TextFormat.h"

namespace qv {

// One line of feedback text with inline mathematics (#F fractions, #R
// radicals, #E exponents, #U lowered text, #L overlines, #Q[n] placeholders),
// laid out as a tree of text pieces and lines and wrapped into rows of a
// given width. Built once; the caller places it and reads its size.
class FeedbackParseCustFB : public platform::Container {
public:
    FeedbackParseCustFB(const std::string& text, const std::vector<std::string>& values, double rowWidth,
        const platform::TextFormat& format);

    // Values stand for themselves: a "#" or bracket inside one is drawn as
    // text, never read as markup.
    static std::string substitute(const std::string& text, const std::vector<std::string>& values, bool& complete);

private:
    std::shared_ptr<platform::Container> layoutRow(std::u32string text,
        std::shared_ptr<platform::Container> lead = nullptr, int depth = 0);
    std::shared_ptr<platform::Container> drawToken(const std::u32string& token, int depth);
    std::shared_ptr<platform::DisplayItem> textPiece(const std::u32string& text);
    std::u32string splitWords(platform::DisplayItem& piece, double x);

    platform::TextFormat feedbackFormat;
    int maxRow = 0;
};

} // namespace qv
