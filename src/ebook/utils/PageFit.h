#pragma once

namespace qv::ebook {

// Where a printed page goes on its sheet: scaled to fit the paper area with its
// proportions kept, and centred.
struct PageFit {
    double scale = 1;
    double x = 0;
    double y = 0;

    static PageFit onSheet(double pageWidth, double pageHeight, double sheetWidth, double sheetHeight);
};

} // namespace qv::ebook
