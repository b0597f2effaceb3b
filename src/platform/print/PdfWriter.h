#pragma once

#include <memory>
#include <string>

namespace qv::platform {

class PixelBuffer;

// A PDF document of page images: each page holds one image, placed at its
// own size (a pixel is 1 / density points) or fitted to the page, centred.
class PdfWriter {
public:
    static constexpr double LETTER_WIDTH = 612, LETTER_HEIGHT = 792;
    static constexpr double A4_WIDTH = 595.28, A4_HEIGHT = 841.89;
    enum class Placement { OwnSize, Fit };

    PdfWriter(double pageWidth, double pageHeight, std::string title = {});
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // density: pixels per point of the image at its own size.
    void addPage(const PixelBuffer& image, Placement placement, double density = 1);
    int pageCount() const { return _pages; }
    // Ends the document; its bytes ("" when cairo failed).
    std::string finish();

    // Writes the bytes beside the path under a hidden name and renames them
    // into place, so a failed write leaves nothing under the final name (an
    // older file stays).
    static bool writeFile(const std::string& path, const std::string& bytes, std::string& error);
    // As writeFile, but never over anything already in folder: the file goes
    // under name or, when that is taken, the first free "NAME (2).pdf",
    // "NAME (3).pdf" and so on. The full path written, or "" with the reason.
    static std::string writeNewFile(const std::string& folder, const std::string& name, const std::string& bytes,
                                    std::string& error);
    // Removes the hidden pieces that writers no longer running left in folder
    // (a piece a writer still holds, this program's or another's, stays);
    // gives how many.
    static int removeStalePieces(const std::string& folder);

private:
    struct State;
    std::unique_ptr<State> _state;
    double _width, _height;
    int _pages = 0;
};

} // namespace qv::platform
