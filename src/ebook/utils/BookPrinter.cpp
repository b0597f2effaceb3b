/*
 * Draws a task's pages onto white bitmaps and sends them to the system print job or, where that is
 * not supported, to the PDF maker. Both routes draw through sheet, but the PDF route does so
 * later, through callbacks that run after print has returned. The error and printer name describe
 * only the latest call to print.
 */
#include "ebook/utils/BookPrinter.h"

#include "ebook/utils/PageFit.h"
#include "ebook/vo/PrintTaskVO.h"
#include "platform/display/DisplayItem.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/PrintJob.h"
#include "testing/Debug.h"
#include "views/base/PDFUtil.h"

namespace qv::ebook {

BookPrinter::BookPrinter(PrinterConfig config) : _config(std::move(config)) {}

std::shared_ptr<platform::PixelBuffer> BookPrinter::sheet(platform::DisplayItem& page, double width, double height,
                                                          double density)
{
    // Measured from the page's origin to its right and bottom edges, so an empty margin before the
    // content counts as part of the page.
    const auto bounds = page.bounds(&page);
    const double pageWidth = bounds.x + bounds.width;
    const double pageHeight = bounds.y + bounds.height;
    if (pageWidth <= 0 || pageHeight <= 0 || width <= 0 || height <= 0)
        return nullptr;
    auto image = platform::PixelBuffer::create(static_cast<int>(width * density), static_cast<int>(height * density),
                                               false, 0xFFFFFFFF);
    if (!image)
        return nullptr;
    const PageFit fit = PageFit::onSheet(pageWidth, pageHeight, width, height);
    // The fit is in sheet units, so scale and offsets are both multiplied by the density: at
    // density 2 an offset of 10 becomes 20 pixels.
    platform::Matrix m{fit.scale * density, 0, 0, fit.scale * density, fit.x * density, fit.y * density};
    platform::Renderer::drawSnapshot(page, *image, m, platform::ColorTransform{});
    return image;
}

BookPrinter::Outcome BookPrinter::print(const std::shared_ptr<PrintTaskVO>& task)
{
    _error.clear();
    _printer.clear();
    if (_disposed || !task || task->pages().empty())
        return Outcome::Ignored;
    // This area sizes PDF sheets only; the print job below uses A4.
    const auto area = _config.pageArea().value_or(platform::Rect{0, 0, 556, 830});
    if (!platform::PrintJob::isSupported()) {
        // The PDF maker keeps the task's pages until the file is written or cancelled.
        std::vector<PDFUtil::Sheet> sheets;
        for (const auto& page : task->pages())
            sheets.push_back(
                [page, area] { return page ? sheet(*page, area.width, area.height, PDFUtil::DENSITY) : nullptr; });
        PDFUtil::getInstance().makeBook(std::move(sheets), task->title(), area.width, area.height);
        return Outcome::ToPdf;
    }
    platform::PrintJob job(task->title());
    Outcome outcome = Outcome::Printed;
    if (!job.start()) {
        outcome = Outcome::NotStarted;
    } else {
        // The job's paper is A4: each page is fitted to it, proportions kept.
        for (const auto& page : task->pages())
            if (page)
                if (auto image = sheet(*page, platform::PdfWriter::A4_WIDTH, platform::PdfWriter::A4_HEIGHT))
                    job.addPage(*image, DENSITY);
        if (!job.send()) {
            _error = "The pages could not be printed: " + job.error();
            Debug::msg("BookPrinter: " + _error);
            outcome = Outcome::Failed;
        }
    }
    _printer = job.printer();
    // Once a job was created the task is used up, even when it did not start or failed; an ignored
    // task is left as it was.
    task->dispose();
    return outcome;
}

} // namespace qv::ebook
