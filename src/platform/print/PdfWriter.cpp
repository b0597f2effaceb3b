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
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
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
bool pieceOfPdf(const std::string& name)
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
        rest = rest.substr(0, dot);
    }
    return rest.size() > 5 && rest.compare(rest.size() - 4, 4, ".pdf") == 0;
}

// Whether path still names the file open as fd.
bool stillNamed(int fd, const std::string& path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && open.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Removes the piece at path when no writer holds it. A writer holds its
// piece locked from before its first byte until it is renamed into place,
// and the system drops the lock when the writer ends, however it ends: a
// pid alone cannot tell, as a new process may have the dead writer's. A
// piece that cannot be opened (another account's) is not ours to judge.
bool removeIfUnheld(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path))
        removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A hidden file of this process beside its target, held locked while it is
// written and moved; the lock goes when this ends.
class Piece {
public:
    Piece() = default;
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;
    ~Piece()
    {
        if (_fd >= 0)
            ::close(_fd);
        if (!_path.empty() && !_moved)
            ::unlink(_path.c_str());
    }
    const std::string& path() const { return _path; }
    explicit operator bool() const { return _fd >= 0; }
    // The piece has been renamed into place: nothing to remove.
    void moved() { _moved = true; }

    // The bytes under the first free hidden name beside target; false with
    // the reason (and nothing left).
    bool write(const std::filesystem::path& target, const std::string& bytes, std::string& error)
    {
        if (bytes.empty()) {
            error = "the document is empty";
            return false;
        }
        if (!take(target, error))
            return false;
        if (!writeAll(_fd, bytes) || ::fsync(_fd) != 0) {
            error = std::strerror(errno ? errno : EIO);
            return false;
        }
        return true;
    }

private:
    static constexpr int kMostTries = 1000;

    bool take(const std::filesystem::path& target, std::string& error)
    {
        static std::atomic<unsigned> counter{0};
        // A hidden name of this process, as the downloads' pieces: a kill
        // leaves nothing the family sees, and the next start removes it. A
        // name already there (a dead process's of the same pid, a link) is
        // passed over for the next.
        const std::string stem = "." + target.filename().string() + "." + std::to_string(::getpid()) + ".";
        for (int tries = 0; tries < kMostTries; ++tries) {
            const std::string path = (target.parent_path() / (stem + std::to_string(++counter) + ".part")).string();
            // Never through a file or a link that is already there.
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0) {
                error = std::strerror(errno);
                if (errno == EEXIST)
                    continue;
                return false;
            }
            // A clean-up of another program may have taken the new file for a
            // dead one between the open and the lock: then it is gone, or
            // going, and the next name is tried.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path)) {
                _fd = fd;
                _path = path;
                return true;
            }
            ::close(fd);
        }
        error = "no free name for the file's piece: " + error;
        return false;
    }

    int _fd = -1;
    std::string _path;
    bool _moved = false;
};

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
    Piece piece;
    if (!piece.write(path, bytes, error))
        return false;
    std::error_code ec;
    std::filesystem::rename(piece.path(), path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    piece.moved();
    return true;
}

std::string PdfWriter::writeNewFile(const std::string& folder, const std::string& name, const std::string& bytes,
                                    std::string& error)
{
    const std::filesystem::path dir(folder);
    Piece piece;
    if (!piece.write(dir / name, bytes, error))
        return {};
    for (int n = 1; n <= kMostNumbers; ++n) {
        const std::string target = (dir / numbered(name, n)).string();
        const int failed = moveIfFree(piece.path(), target);
        if (!failed) {
            piece.moved();
            return target;
        }
        if (failed != EEXIST) {
            error = std::strerror(failed);
            break;
        }
        if (n == kMostNumbers)
            error = "every name up to " + numbered(name, n) + " is taken";
    }
    return {};
}

int PdfWriter::removeStalePieces(const std::string& folder)
{
    std::error_code ec;
    std::vector<std::filesystem::path> pieces;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (pieceOfPdf(name) && it->is_regular_file(ec) && !it->is_symlink(ec))
            pieces.push_back(it->path());
    }
    int removed = 0;
    for (const auto& p : pieces)
        if (removeIfUnheld(p.string()))
            ++removed;
    return removed;
}

} // namespace qv::platform
