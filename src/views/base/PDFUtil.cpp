/*
 * Turns a list of drawing callbacks into one PDF, a sheet per call. makeGradebook() or makeBook()
 * loads the sheets, and makePDF() opens the document and sends EVENT_PRINT_CREATING_PAGE. The
 * listener is expected to answer with addPDFPage(), which draws one sheet and sends the event
 * again, until the last sheet leads to writeAndShare(). The job's state lives in the single
 * instance, so loading another job replaces the sheets.
 */
#include "views/base/PDFUtil.h"

#include <filesystem>

#include "constants/QVEvents.h"
#include "platform/display/PixelBuffer.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/ShareSheet.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"

namespace qv {

// Defined here, where PdfWriter is a complete type, as the unique_ptr to it needs that for
// deletion.
PDFUtil::PDFUtil() = default;
PDFUtil::~PDFUtil() = default;

namespace {

// Holds null until getInstance() fills it, so exists() and destroyInstance() never create the
// object.
std::unique_ptr<PDFUtil>& instanceSlot()
{
    static std::unique_ptr<PDFUtil> instance;
    return instance;
}

} // namespace

PDFUtil& PDFUtil::getInstance()
{
    auto& slot = instanceSlot();
    // Plain new, because make_unique cannot reach the private constructor.
    if (!slot)
        slot.reset(new PDFUtil());
    return *slot;
}

bool PDFUtil::exists() { return instanceSlot() != nullptr; }

void PDFUtil::destroyInstance() { instanceSlot().reset(); }

void PDFUtil::makeGradebook(std::vector<Sheet> pages, std::string title)
{
    _book = false;
    _sheets = std::move(pages);
    _title = std::move(title);
    _totalPages = static_cast<int>(_sheets.size());
}

void PDFUtil::makeBook(std::vector<Sheet> sheets, std::string title, double sheetWidth, double sheetHeight)
{
    _book = true;
    _sheets = std::move(sheets);
    _title = std::move(title);
    _sheetWidth = sheetWidth;
    _sheetHeight = sheetHeight;
    _totalPages = static_cast<int>(_sheets.size());
}

void PDFUtil::makePDF()
{
    _document = std::make_unique<platform::PdfWriter>(_book ? _sheetWidth : platform::PdfWriter::LETTER_WIDTH,
                                                      _book ? _sheetHeight : platform::PdfWriter::LETTER_HEIGHT, _title);
    _currentPage = 1;
    platform::Event e{std::string(QVEvents::EVENT_PRINT_CREATING_PAGE)};
    dispatchEvent(e);
}

void PDFUtil::addPDFPage()
{
    // This also stops a call after cancelPDF(), which sets the total to 0, and one after the
    // document was finished.
    if (!_document || _currentPage < 1 || _currentPage > _totalPages)
        return;
    const auto at = static_cast<size_t>(_currentPage - 1);
    // An empty callback or a null image adds no page but still counts: three sheets with a null
    // second one count 1, 2, 3 and give two PDF pages.
    if (auto image = _sheets[at] ? _sheets[at]() : nullptr)
        _document->addPage(*image, platform::PdfWriter::Placement::OwnSize, DENSITY);
    if (_currentPage >= _totalPages) {
        writeAndShare();
        return;
    }
    // Raised before the event, so a listener reading currentPage() sees the sheet that comes next.
    ++_currentPage;
    platform::Event e{std::string(QVEvents::EVENT_PRINT_CREATING_PAGE)};
    dispatchEvent(e);
}

void PDFUtil::cancelPDF()
{
    _sheets.clear();
    _totalPages = 0;
}

std::string PDFUtil::shareName(const std::string& title)
{
    std::string name;
    // The unsigned char keeps isalnum defined for high bytes and lets the 0x80 test pass the bytes
    // of UTF-8 letters.
    for (unsigned char c : title)
        if (std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '\'' || c == '.' || c >= 0x80)
            name += static_cast<char>(c);
    // Leading dots and spaces go after the filter, as it can expose them: "/..Unit 3:4" becomes
    // "..Unit 34" and then "Unit 34.pdf".
    while (!name.empty() && (name.front() == '.' || name.front() == ' '))
        name.erase(name.begin());
    if (name.size() > 120)
        name.resize(120);
    return (name.empty() ? std::string("Gradebook") : name) + ".pdf";
}

void PDFUtil::removeStalePieces()
{
    int removed = 0;
    try {
        // A logic_error here is swallowed so that the documents folder is still swept.
        removed += platform::PdfWriter::removeStalePieces(
            platform::Storage::instance().root(platform::Storage::Folder::Cache).string());
    } catch (const std::logic_error&) {
    }
    if (const std::string documents = platform::ShareSheet::documentsFolder(); !documents.empty())
        removed += platform::PdfWriter::removeStalePieces(documents);
    if (removed)
        Debug::msg("removed " + std::to_string(removed) + " pieces of unfinished PDF files");
}

void PDFUtil::writeAndShare()
{
    platform::Event done{std::string(QVEvents::EVENT_PRINT_PAGES_DONE)};
    dispatchEvent(done);
    _written = Written{};
    // The bytes are kept for both the cache file and the documents copy; the writer is no longer
    // needed.
    const std::string bytes = _document->finish();
    _document.reset();
    std::string error;
    try {
        const auto folder = platform::Storage::instance().root(platform::Storage::Folder::Cache);
        std::error_code ec;
        // The error code overload does not throw for a folder that cannot be made; writeFile()
        // then reports the failure.
        std::filesystem::create_directories(folder, ec);
        _written.cachePath = (folder / (_book ? shareName(_title) : std::string(FILE_NAME))).string();
        _written.ok = platform::PdfWriter::writeFile(_written.cachePath, bytes, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    Debug::msg("Share is supported: true Android desktop: false");
    if (!_written.ok) {
        _written.message = "The PDF file could not be written: " + error;
    } else {
        // From the bytes in hand: a second program on another storage folder
        // shares the cache folder and may have put its own file there since.
        _written.sharedPath = platform::ShareSheet::saveBytesToDocuments(bytes, shareName(_title), error);
        if (_written.sharedPath.empty()) {
            _written.message = "The PDF file is in " + _written.cachePath + "; it could not be saved in your "
                               "documents folder: " + error;
        } else {
            _written.message = (_book ? "The pages were saved as " : "The gradebook was saved as ") +
                               _written.sharedPath;
            platform::ShareSheet::open(_written.sharedPath);
        }
    }
    // Cleared before the callback, which runs last and on failure too, with ok and message telling
    // the outcome.
    _sheets.clear();
    if (_onWritten)
        _onWritten(_written);
}

} // namespace qv
