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
#include <signal.h>
#include <stdio.h>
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

// Whether the writer of that number still runs (this process, or a second
// program exporting at the same time). A number no process can have is not.
bool running(std::string_view digits)
{
    if (digits.empty() || digits.size() > 9)
        return false;
    pid_t pid = 0;
    for (char c : digits)
        pid = pid * 10 + (c - '0');
    if (pid <= 0)
        return false; // kill(0) would ask about our own group
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

namespace {

// The bytes in a new hidden file of this process beside target: its path, or
// "" with the reason (and nothing left).
std::string writePiece(const std::filesystem::path& target, const std::string& bytes, std::string& error)
{
    if (bytes.empty()) {
        error = "the document is empty";
        return {};
    }
    static std::atomic<unsigned> counter{0};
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
        return {};
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        error = std::strerror(errno);
        ::close(fd);
        std::remove(temporary.c_str());
        return {};
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        error = std::strerror(errno ? errno : EIO);
        std::remove(temporary.c_str());
        return {};
    }
    return temporary;
}

// Moves from to to unless something is there: 0, or the errno (EEXIST when
// taken). A file system without the no-replace rename gets a hard link.
int moveIfFree(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

// "NAME.pdf", then "NAME (2).pdf", "NAME (3).pdf"...
std::string numbered(const std::string& name, int n)
{
    if (n < 2)
        return name;
    const std::filesystem::path p(name);
    const std::string stem = p.stem().string(), extension = p.extension().string();
    return (stem.empty() ? name : stem) + " (" + std::to_string(n) + ")" + (stem.empty() ? "" : extension);
}

constexpr int kMostNumbers = 999;

} // namespace

bool PdfWriter::writeFile(const std::string& path, const std::string& bytes, std::string& error)
{
    const std::string temporary = writePiece(path, bytes, error);
    if (temporary.empty())
        return false;
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string PdfWriter::writeNewFile(const std::string& folder, const std::string& name, const std::string& bytes,
                                    std::string& error)
{
    const std::filesystem::path dir(folder);
    const std::string temporary = writePiece(dir / name, bytes, error);
    if (temporary.empty())
        return {};
    for (int n = 1; n <= kMostNumbers; ++n) {
        const std::string target = (dir / numbered(name, n)).string();
        const int failed = moveIfFree(temporary, target);
        if (!failed)
            return target;
        if (failed != EEXIST) {
            error = std::strerror(failed);
            break;
        }
        if (n == kMostNumbers)
            error = "every name up to " + numbered(name, n) + " is taken";
    }
    std::remove(temporary.c_str());
    return {};
}

int PdfWriter::removeStalePieces(const std::string& folder)
{
    std::error_code ec;
    std::vector<std::filesystem::path> pieces;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::string_view pid;
        if (pieceOfPdf(name, &pid) && !running(pid) && it->is_regular_file(ec) && !it->is_symlink(ec))
            pieces.push_back(it->path());
    }
    int removed = 0;
    for (const auto& p : pieces)
        if (std::filesystem::remove(p, ec))
            ++removed;
    return removed;
}

} // namespace qv::platform
