/*
 * Leaves the scaling to QVUtils::fitSquare and centres the box it returns.
 */
#include "ebook/utils/PageFit.h"

#include "utils/QVUtils.h"

namespace qv::ebook {

PageFit PageFit::onSheet(double pageWidth, double pageHeight, double sheetWidth, double sheetHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return {};
    auto box = QVUtils::fitSquare(pageWidth, pageHeight, sheetWidth, sheetHeight);
    // A box 500 wide on a sheet 600 wide gives x = 50.
    return {box.scale, (sheetWidth - box.width) / 2, (sheetHeight - box.height) / 2};
}

} // namespace qv::ebook
