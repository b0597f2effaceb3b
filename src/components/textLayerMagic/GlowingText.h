#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"

namespace qv {

// A title in three stacked text fields of a design clip: "tf_text" (the text
// layer), "tf_glow" and "tf_shadow". Only the text layer is recoloured; the
// glow and shadow keep the look of the design. A colour of 0 (black) counts
// as no colour, as in the design tool's scripts.
class GlowingText {
public:
    explicit GlowingText(std::shared_ptr<platform::Clip> textClip);
    virtual ~GlowingText() = default;

    void say(const std::string& text, std::optional<uint32_t> color = std::nullopt);
    void fill(std::optional<uint32_t> color = std::nullopt);

    const std::optional<std::string>& txt() const { return _txt; }
    uint32_t txtColor() const { return _txtColor; }

protected:
    void setColor();
    void setProperties(platform::TextBox& field);
    void setText(const std::string& text);

    std::shared_ptr<platform::Clip> GT;
    std::shared_ptr<platform::TextBox> T;
    std::shared_ptr<platform::TextBox> G;
    std::shared_ptr<platform::TextBox> S;

private:
    std::optional<std::string> _txt;
    uint32_t _txtColor = 0x5F4793;
};

} // namespace qv
