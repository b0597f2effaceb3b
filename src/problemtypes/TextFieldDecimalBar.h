#pragma once

#include <array>
#include <optional>
#include <string>
#include <memory>
#include <vector>

#include "platform/display/Container.h"

namespace qv::platform {
class Shape;
class TextBox;
} // namespace qv::platform

namespace qv {

// The bar of a repeating decimal over marked characters of a text field.
// Callers lay it at the field's left, 4 below its top, in the field's parent.
class TextFieldDecimalBar : public platform::Container {
public:
    static constexpr size_t DECIMAL_INDEX = 10;

    // Measures the digits in the field's format; the field is left empty.
    explicit TextFieldDecimalBar(std::shared_ptr<platform::TextBox> asset, unsigned maximumLength = 8);

    void clear();
    void markPosition(size_t position);
    // Clears, then marks the last occurrence of repeating inside decimal.
    void mark(const std::string& decimal, const std::string& repeating);
    const std::vector<bool>& marked() const { return markedArray; }
    // The drawn bar's ends, or none when nothing is marked on the text.
    std::optional<std::pair<double, double>> barSpan() const { return _span; }

private:
    void redraw();
    double charWidth(char c) const;

    std::shared_ptr<platform::TextBox> asset;
    std::vector<bool> markedArray;
    unsigned maximumLength = 8;
    std::array<double, 11> digitWidths{};
    std::shared_ptr<platform::Shape> _line;
    std::optional<std::pair<double, double>> _span;
};

} // namespace qv
