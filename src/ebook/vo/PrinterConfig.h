#pragma once

#include <optional>
#include <string>

#include "platform/codec/Json.h"
#include "platform/display/Geometry.h"

namespace qv::ebook {

// A printer's settings: the print job's orientation, paper and copies, and the
// sheet size of each PDF page.
class PrinterConfig {
public:
    PrinterConfig() = default;
    // {"orientation", "size", "copies", "printAsBitmap"}; the page area apart.
    explicit PrinterConfig(const Json& settings, std::optional<platform::Rect> pageArea = std::nullopt);

    const std::string& orientation() const { return _orientation; }
    const std::string& size() const { return _size; }
    int copies() const { return _copies; }
    bool printAsBitmap() const { return _bitmap; }
    std::optional<platform::Rect> pageArea() const { return _pageArea; }
    PrinterConfig clone() const { return *this; }
    std::string toString() const;

    // The reader's and the answer-key book's printer.
    static PrinterConfig reader() { return PrinterConfig(Json::object(), platform::Rect{0, 0, 556, 830}); }

private:
    std::string _orientation = "portrait";
    std::string _size = "A4";
    int _copies = 1;
    bool _bitmap = false;
    std::optional<platform::Rect> _pageArea;
};

} // namespace qv::ebook
