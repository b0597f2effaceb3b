#pragma once

#include <functional>

#include "components/textLayerMagic/TextLayerMagic.h"

namespace qv {

// The title of a home-page tile: the text layer takes the colour (near black
// by default), the glow and shadow keep the design's, and with a line limit
// all three shrink together, one point a step, until the text layer shows
// no more lines than the limit. A text with more line breaks than the limit
// never fits, so the shrinking stops at MIN_FONT_SIZE.
class ButtonTitleMagic : public TextLayerMagic {
public:
    static constexpr double MIN_FONT_SIZE = 8;

    // A limit of -1 or 0 means none.
    explicit ButtonTitleMagic(std::shared_ptr<platform::Clip> textClip, int linesLimit = -1);

    void say(const std::string& text, std::optional<uint32_t> color = std::nullopt) override;

protected:
    // Lowers the field's default text size by step, then calls then(text).
    static void reduceFontSize(platform::TextBox* field, const std::string& text, double step = 1,
                               const std::function<void(const std::string&)>& then = nullptr);
    void setColors() override;
    void setThickness() override {}

    int linesLimit = -1;
};

} // namespace qv
