#pragma once

#include <string>
#include <string_view>

#include "platform/text/TextFormat.h"

namespace qv {

// The shared text formats in the embedded label font. Each is made on first
// use and then returned as the same object; callers assign or apply it and
// never change it.
class FontProvider {
public:
    FontProvider() = delete;

    static constexpr std::string_view LABEL_FONT = "Vantrel";

    // The label font's own name, made known to the font registry on first use.
    static const std::string& fontName();

    static const platform::TextFormat& black16ptFormat();
    // Right-aligned, although the name does not say so.
    static const platform::TextFormat& black21ptFormat();
    static const platform::TextFormat& black24ptFormat();
    static const platform::TextFormat& black25ptFormat();
    static const platform::TextFormat& black25ptRightFormat();
    static const platform::TextFormat& black28ptFormat();
    static const platform::TextFormat& black32ptFormat();
};

} // namespace qv
