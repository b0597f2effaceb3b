#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "platform/text/TextFormat.h"

namespace qv {

// A title in the three text fields "tf_text", "tf_glow" and "tf_shadow" of a
// design clip, all three coloured by code, set with a tight letter spacing.
class TextLayerMagic {
public:
    explicit TextLayerMagic(std::shared_ptr<platform::Clip> textClip);
    virtual ~TextLayerMagic() = default;

    // No colour keeps the text colour.
    virtual void say(const std::string& text, std::optional<uint32_t> color = std::nullopt);

    const std::string& text() const { return txt; }

protected:
    void formatText();
    void initAssets();
    virtual void setColors();
    void setLetterSpacing();
    void setProperties(platform::TextBox& field);
    void setText();
    // Glyph thickness: a rendering hint without a counterpart in our text engine.
    virtual void setThickness() {}

    std::string txt;
    uint32_t txtColor = 0x5F4793;
    uint32_t gloColor = 0xFFFFFF;
    uint32_t shdColor = 0x35332D;
    std::optional<platform::TextFormat> txtFmt;
    std::optional<platform::TextFormat> gloFmt;
    std::optional<platform::TextFormat> shdFmt;
    std::shared_ptr<platform::Clip> clip;
    std::shared_ptr<platform::TextBox> tf_text;
    std::shared_ptr<platform::TextBox> tf_glow;
    std::shared_ptr<platform::TextBox> tf_shadow;
};

} // namespace qv
