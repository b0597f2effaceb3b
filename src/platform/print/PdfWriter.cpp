#include "platform/print/PdfWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "platform/display/PixelBuffer.h"

namespace qv::platform {

struct PdfWriter::State {
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    bool finished = false;
};

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

PdfWriter::PdfWriter(double pageWidth, double pageHeight, std::string title)
    : _state(std::make_unique<State>()), _width(pageWidth), _height(pageHeight)
{
    _state->surface = cairo_pdf_surface_create_for_stream(append, &_state->bytes, pageWidth, pageHeight);
    if (!title.empty())
        cairo_pdf_surface_set_metadata(_state->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    _state->cr = cairo_create(_state->surface);
}

PdfWriter::~PdfWriter()
{
    if (_state->cr)
        cairo_destroy(_state->cr);
    if (_state->surface)
        cairo_surface_destroy(_state->surface);
}

void PdfWriter::addPage(const PixelBuffer& image, Placement placement, double density)
{
    if (_state->finished)
        return;
    cairo_t* cr = _state->cr;
    const double w = image.width(), h = image.height();
    double scale = 1 / (density > 0 ? density : 1);
    if (placement == Placement::Fit)
        scale = std::min(_width / w, _height / h);
    cairo_save(cr);
    cairo_translate(cr, (_width - w * scale) / 2, (_height - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image.cairoSurface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_show_page(cr);
    ++_pages;
}

std::string PdfWriter::finish()
{
    if (!_state->finished) {
        _state->finished = true;
        cairo_destroy(_state->cr);
        _state->cr = nullptr;
        cairo_surface_finish(_state->surface);
        const bool ok = cairo_surface_status(_state->surface) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(_state->surface);
        _state->surface = nullptr;
        if (!ok)
            _state->bytes.clear();
    }
    return _state->bytes;
}

bool PdfWriter::writeFile(const std::string& path, const std::string& bytes, std::string& error)
{
    if (bytes.empty()) {
        error = "the document is empty";
        return false;
    }
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        error = std::strerror(errno ? errno : EIO);
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace qv::platform
