#include "platform/print/PdfWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include <fcntl.h>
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

namespace {

// ".NAME.PID.N.part", NAME ending in ".pdf": the tail a stale piece is known by.
bool pieceOfPdf(const std::string& name, std::string_view* pid)
{
    if (name.size() < 16 || name.front() != '.' || name.compare(name.size() - 5, 5, ".part") != 0)
        return false;
    std::string_view rest(name.data(), name.size() - 5);
    for (int field = 0; field < 2; ++field) {
        const size_t dot = rest.rfind('.');
        if (dot == std::string_view::npos || dot + 1 == rest.size())
            return false;
        const std::string_view digits = rest.substr(dot + 1);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        if (field == 1 && pid)
            *pid = digits;
        rest = rest.substr(0, dot);
    }
    return rest.size() > 5 && rest.compare(rest.size() - 4, 4, ".pdf") == 0;
}

} // namespace

bool PdfWriter::writeFile(const std::string& path, const std::string& bytes, std::string& error)
{
    if (bytes.empty()) {
        error = "the document is empty";
        return false;
    }
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path target(path);
    // A hidden name of this process, as the downloads' pieces: a kill leaves
    // nothing the family sees, and the next start removes it.
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(++counter);
    name += ".part";
    const std::string temporary = (target.parent_path() / name).string();
    // Never through a file or a link that is already there.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        error = std::strerror(errno);
        ::close(fd);
        std::remove(temporary.c_str());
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

int PdfWriter::removeStalePieces(const std::string& folder)
{
    const std::string own = std::to_string(::getpid());
    std::error_code ec;
    std::vector<std::filesystem::path> pieces;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::string_view pid;
        if (pieceOfPdf(name, &pid) && pid != own && it->is_regular_file(ec) && !it->is_symlink(ec))
            pieces.push_back(it->path());
    }
    int removed = 0;
    for (const auto& p : pieces)
        if (std::filesystem::remove(p, ec))
            ++removed;
    return removed;
}

} // namespace qv::platform
