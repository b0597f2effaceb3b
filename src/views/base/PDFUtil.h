#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace qv::platform {
class PdfWriter;
class PixelBuffer;
} // namespace qv::platform

namespace qv {

// The PDF export of a device without a print service, for the gradebook and
// the textbook alike: one page image per PDF page, drawn when its page comes
// and added one at a time so that a wait message can count them; the file
// goes to the cache folder as "Gradebook.pdf" (a textbook print: its title),
// then is saved in the user's documents folder under the title (or
// "TITLE (2).pdf" and so on, never over a file there) and opened.
class PDFUtil : public platform::EventDispatcher {
public:
    static constexpr const char* FILE_NAME = "Gradebook.pdf";
    // Pixels per point of the page images it is handed.
    static constexpr double DENSITY = 2;
    struct Written {
        bool ok = false;
        std::string cachePath;  // the file in the cache folder
        std::string sharedPath; // its copy in the documents folder, "" when not saved
        std::string message;    // what the user is told
    };

    static PDFUtil& getInstance();
    ~PDFUtil() override;
    static bool exists();
    // Drops the single instance (tests, and the end of the application).
    static void destroyInstance();

    // One page image, drawn when its page comes (null: the page is left out).
    using Sheet = std::function<std::shared_ptr<platform::PixelBuffer>()>;
    // The gradebook's pages, each on a Letter page at its own size.
    void makeGradebook(std::vector<Sheet> pages, std::string title = {});
    // A textbook print: one sheet image per PDF page of the given size; the
    // file is named after the title.
    void makeBook(std::vector<Sheet> sheets, std::string title, double sheetWidth, double sheetHeight);
    void makePDF();
    void addPDFPage();
    void cancelPDF();
    int currentPage() const { return _currentPage; }
    int totalPages() const { return _totalPages; }
    // Told when the file has been written (or could not be).
    void setOnWritten(std::function<void(const Written&)> callback) { _onWritten = std::move(callback); }
    const Written& lastWritten() const { return _written; }
    // The documents-folder name for a title: letters, digits and a few signs.
    static std::string shareName(const std::string& title);
    // Removes what an export killed half-way left in the cache and the
    // documents folder; the pieces of an export still running stay.
    static void removeStalePieces();

private:
    PDFUtil();
    void writeAndShare();

    std::vector<Sheet> _sheets;
    bool _book = false; // a textbook print, else the gradebook's
    double _sheetWidth = 0, _sheetHeight = 0;
    std::string _title;
    std::unique_ptr<platform::PdfWriter> _document;
    int _currentPage = 0;
    int _totalPages = 0;
    std::function<void(const Written&)> _onWritten;
    Written _written;
};

} // namespace qv
