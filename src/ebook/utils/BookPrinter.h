#pragma once

#include <memory>
#include <string>

#include "ebook/vo/PrinterConfig.h"

namespace qv::platform {
class DisplayItem;
class PixelBuffer;
} // namespace qv::platform

namespace qv::ebook {

class PrintTaskVO;

// Prints a task's pages through the system print job, each page fitted to the
// paper, or, where the device offers no print job, hands them to the PDF maker.
class BookPrinter {
public:
    // Pixels per point of a printed sheet.
    static constexpr double DENSITY = 2;
    enum class Outcome { Ignored, Printed, ToPdf, NotStarted, Failed };

    explicit BookPrinter(PrinterConfig config = PrinterConfig::reader());

    Outcome print(const std::shared_ptr<PrintTaskVO>& task);
    const std::string& lastError() const { return _error; }
    // The printer the last job went to ("" when none was started).
    const std::string& lastPrinter() const { return _printer; }
    const PrinterConfig& config() const { return _config; }
    void dispose() { _disposed = true; }

    // The page drawn on a white sheet of the given size, fitted and centred,
    // without moving it out of its strip.
    static std::shared_ptr<platform::PixelBuffer> sheet(platform::DisplayItem& page, double width, double height,
                                                        double density = DENSITY);

private:
    PrinterConfig _config;
    std::string _error;
    std::string _printer;
    bool _disposed = false;
};

} // namespace qv::ebook
