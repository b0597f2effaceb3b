#include "platform/net/HttpEngine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/RunLoop.h"

namespace qv::platform {

static_assert(std::tuple_size_v<decltype(HttpEngine::Transfer::errorBuffer)> >= CURL_ERROR_SIZE);

namespace {

std::atomic<uint64_t> g_tempCounter{0};
constexpr size_t MAX_IDLE_EASY = 4;
std::atomic<size_t> g_inFlight{0};

CURL* easyOf(const HttpEngine::Transfer& t) { return static_cast<CURL*>(t.easy); }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

long currentStatus(const HttpEngine::Transfer& t)
{
    long status = 0;
    curl_easy_getinfo(easyOf(t), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// A redirect that curl is about to follow: its headers and body are not the reply.
bool isFollowedRedirect(const HttpEngine::Transfer& t, long status)
{
    return t.request.maxRedirects > 0 && status >= 300 && status < 400 && t.headers.has("Location");
}

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<HttpEngine::Transfer*>(user);
    size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);

    if (line.starts_with("HTTP/")) {
        // A new header block: an interim 1xx reply may come before the real one.
        t.headers.clear();
        return length;
    }
    if (line.empty()) {
        long status = currentStatus(t);
        if (status < 200)
            return length;
        if (isFollowedRedirect(t, status)) {
            t.inRedirect = true;
            return length;
        }
        t.inRedirect = false;
        curl_off_t contentLength = -1;
        curl_easy_getinfo(easyOf(t), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &contentLength);
        t.total = contentLength >= 0 ? static_cast<int64_t>(contentLength) : -1;
        t.latestTotal = t.total;
        if (t.wantsStatus && !t.closed) {
            auto self = t.shared_from_this();
            t.mailbox->post([self, status = static_cast<int>(status), headers = t.headers] {
                self->reportStatus(status, headers);
            });
        }
        return length;
    }
    if ((line.front() == ' ' || line.front() == '\t') && !t.headers.empty()) {
        // Obsolete line folding: the line continues the previous value.
        auto entries = t.headers.entries();
        entries.back().second += " ";
        entries.back().second += trim(line);
        t.headers.clear();
        for (auto& [name, value] : entries)
            t.headers.add(std::move(name), std::move(value));
        return length;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return length;
    t.headers.add(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
    return length;
}

// A full device (or a full quota) is told apart: the user can do something about it.
HttpErrorCode writeErrorCode(int error)
{
    return error == ENOSPC || error == EDQUOT ? HttpErrorCode::DeviceFull : HttpErrorCode::WriteFailed;
}

int openAnonymous(const std::string& folder)
{
    return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// The folder part of a file's path, as parent_path gives it, without making
// a path of it for each file.
std::string folderOf(const std::string& file)
{
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

// Makes the folder and the missing ones above it. A download's folder is
// seldom missing, and then mostly only its last level: trying mkdir first
// spares the look at each level above that create_directories takes. False
// with errno set when a level cannot be made.
bool makeFolders(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST)
        return true;
    if (errno != ENOENT)
        return false;
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos || slash == 0 || !makeFolders(folder.substr(0, slash)))
        return false;
    return ::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

// The errors of a file system (or a kernel) that cannot make unnamed files.
bool anonymousUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Gives the unnamed file its name; false with errno set when it cannot. When
// an older copy (or a link) is there, the file is linked beside it as piece,
// to be renamed over it by the caller: in one step, once the file is closed.
bool linkIntoPlace(int fd, const std::filesystem::path& target, std::filesystem::path& piece)
{
    auto link = [fd](const char* name) {
        if (::linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0)
            return true;
        if (errno != ENOENT && errno != EPERM)
            return false;
        // Older kernels link a descriptor only by its /proc name.
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
        return ::linkat(AT_FDCWD, path, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0;
    };
    if (link(target.c_str()))
        return true;
    if (errno != EEXIST)
        return false;
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    static const std::string pid = std::to_string(::getpid());
    name += pid;
    name += '.';
    name += std::to_string(++g_tempCounter);
    name += ".part";
    piece = target.parent_path() / name;
    if (link(piece.c_str()))
        return true;
    piece.clear();
    return false;
}

// Straight to the descriptor: curl hands over whole buffers, so a stdio
// buffer would only add a copy, an allocation and a stat per file.
bool writeAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

size_t onWrite(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<HttpEngine::Transfer*>(user);
    size_t length = size * count;
    if (t.closed)
        return 0; // ends the transfer; nobody will read it
    if (t.inRedirect)
        return length; // the body of a redirect being followed
    if (t.file >= 0) {
        if (!writeAll(t.file, data, length)) {
            t.writeFailed = true;
            t.writeErrno = errno;
            t.writeError = std::strerror(errno);
            return 0;
        }
    } else {
        t.body.append(data, length);
    }
    t.loaded += static_cast<int64_t>(length);
    if (t.wantsProgress) {
        t.latestLoaded = t.loaded;
        if (!t.progressPending.exchange(true)) {
            auto self = t.shared_from_this();
            t.mailbox->post([self] { self->reportProgress(); });
        }
    }
    return length;
}

} // namespace

void HttpEngine::Mailbox::post(std::function<void()> fn)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_loop)
        _loop->post(std::move(fn));
}

void HttpEngine::Mailbox::close()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _loop = nullptr;
}

void HttpEngine::Transfer::reportStatus(int status, const HttpHeaders& replyHeaders)
{
    if (closed || !handlers.onStatus)
        return;
    handlers.onStatus(status, replyHeaders);
}

void HttpEngine::Transfer::reportProgress()
{
    // Cleared before reading, so a figure stored after the read posts again.
    progressPending = false;
    int64_t nowLoaded = latestLoaded;
    int64_t nowTotal = latestTotal;
    if (closed || nowLoaded <= lastReportedLoaded)
        return;
    lastReportedLoaded = nowLoaded;
    if (handlers.onProgress)
        handlers.onProgress(nowLoaded, nowTotal);
}

void HttpEngine::Transfer::reportResponse(const HttpResponse& response)
{
    if (closed.exchange(true))
        return;
    if (auto finished = std::move(onFinished))
        finished();
    if (handlers.onResponse)
        handlers.onResponse(response);
}

void HttpEngine::Transfer::reportError(const HttpError& error)
{
    if (closed.exchange(true))
        return;
    if (auto finished = std::move(onFinished))
        finished();
    if (handlers.onError)
        handlers.onError(error);
}

namespace {

// Inline engines by the loop they serve.
std::mutex g_boundMutex;
std::unordered_map<const RunLoop*, std::weak_ptr<HttpEngine>> g_bound;

} // namespace

std::shared_ptr<HttpEngine> HttpEngine::acquire()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    static std::mutex mutex;
    static std::weak_ptr<HttpEngine> shared;
    std::lock_guard<std::mutex> lock(mutex);
    auto engine = shared.lock();
    if (!engine) {
        engine = std::shared_ptr<HttpEngine>(new HttpEngine(true));
        shared = engine;
    }
    return engine;
}

std::shared_ptr<HttpEngine> HttpEngine::acquireFor(RunLoop& loop)
{
    {
        std::lock_guard<std::mutex> lock(g_boundMutex);
        auto it = g_bound.find(&loop);
        if (it != g_bound.end())
            if (auto engine = it->second.lock())
                return engine;
    }
    return acquire();
}

std::shared_ptr<HttpEngine> HttpEngine::makeInline()
{
    acquire(); // global set-up, once
    return std::shared_ptr<HttpEngine>(new HttpEngine(false));
}

void HttpEngine::bind(RunLoop& loop, const std::shared_ptr<HttpEngine>& engine)
{
    std::lock_guard<std::mutex> lock(g_boundMutex);
    g_bound[&loop] = engine;
}

void HttpEngine::unbind(RunLoop& loop)
{
    std::lock_guard<std::mutex> lock(g_boundMutex);
    g_bound.erase(&loop);
}

HttpEngine::HttpEngine(bool threaded)
    : _multi(curl_multi_init())
    , _owner(std::this_thread::get_id())
{
    if (threaded)
        _thread = std::thread([this] {
            _owner = std::this_thread::get_id();
            run();
        });
}

HttpEngine::~HttpEngine()
{
    if (_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        curl_multi_wakeup(static_cast<CURLM*>(_multi));
        _thread.join();
    } else {
        closeAll();
    }
    for (const IdleEasy& idle : _idleEasy)
        curl_easy_cleanup(static_cast<CURL*>(idle.easy));
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

size_t HttpEngine::transfersInFlight() { return g_inFlight.load(); }

void HttpEngine::submit(std::shared_ptr<Transfer> transfer)
{
    ++g_inFlight;
    if (!_thread.joinable() && onOwnThread()) {
        // On the thread that drives it the request goes out at once, before
        // the rest of the loop's turn; reports are posted all the same.
        begin(transfer);
        if (!_active.count(transfer.get()))
            --g_inFlight; // failed at once: reported already
        else {
            int running = 0;
            curl_multi_perform(static_cast<CURLM*>(_multi), &running);
        }
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _commands.push_back({true, std::move(transfer)});
    }
    wake();
}

void HttpEngine::cancel(std::shared_ptr<Transfer> transfer)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _commands.push_back({false, std::move(transfer)});
    }
    if (_thread.joinable() || !onOwnThread())
        wake();
}

void HttpEngine::wake() { curl_multi_wakeup(static_cast<CURLM*>(_multi)); }

void HttpEngine::wait(int timeoutMs)
{
    curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, std::max(0, timeoutMs), nullptr);
}

void HttpEngine::run()
{
    while (true) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping)
                break;
        }
        step();
        wait(1000);
    }
    closeAll();
}

void HttpEngine::step()
{
    auto* multi = static_cast<CURLM*>(_multi);
    std::vector<Command> commands;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        commands.swap(_commands);
    }
    for (auto& command : commands) {
        if (command.add) {
            begin(command.transfer);
            if (!_active.count(command.transfer.get()))
                --g_inFlight; // closed or failed at once: reported already
            continue;
        }
        auto it = _active.find(command.transfer.get());
        if (it != _active.end()) {
            auto transfer = it->second;
            _active.erase(it);
            discard(*transfer);
            --g_inFlight;
        }
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURLcode result = message->data.result;
        Transfer* raw = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        auto it = _active.find(raw);
        if (it == _active.end())
            continue;
        auto transfer = it->second;
        _active.erase(it);
        finish(*transfer, result);
        --g_inFlight;
    }
}

void HttpEngine::closeAll()
{
    for (auto& entry : _active)
        discard(*entry.second);
    g_inFlight -= _active.size();
    _active.clear();
    std::lock_guard<std::mutex> lock(_mutex);
    for (const auto& command : _commands)
        g_inFlight -= command.add ? 1 : 0; // never begun: the engine is going
    _commands.clear();
}

void HttpEngine::begin(const std::shared_ptr<Transfer>& pointer)
{
    Transfer& t = *pointer;
    if (t.closed)
        return;
    const HttpRequest& request = t.request;

    if (t.target) {
        const std::string folder = folderOf(t.target->native());
        // A file without a name until it is whole: nothing to rename, and
        // nothing left behind when the transfer or the process ends early.
        t.file = openAnonymous(folder);
        if (t.file < 0 && errno == ENOENT && !folder.empty() && makeFolders(folder))
            t.file = openAnonymous(folder);
    }
    if (t.target && t.file < 0 && !anonymousUnsupported(errno)) {
        const int error = errno;
        fail(t, HttpError{HttpErrorKind::Io, writeErrorCode(error), 0,
                          "cannot create the download file in " + t.target->parent_path().string() + ": " +
                              std::strerror(error), request.url});
        return;
    }
    if (t.target && t.file < 0) {
        // A file system without unnamed files: a named piece beside the target.
        auto folder = t.target->parent_path();
        // Built piece by piece: GCC 12 warns (falsely) on "." + a temporary string.
        std::string name = ".";
        name += t.target->filename().string();
        name += '.';
        static const std::string pid = std::to_string(::getpid()); // a syscall each time otherwise
        name += pid;
        name += '.';
        name += std::to_string(++g_tempCounter);
        name += ".part";
        t.tempPath = folder / name;
        // O_EXCL: never write through a file that is already there. The
        // folder is made only when it is missing, which is seldom.
        constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
        t.file = ::open(t.tempPath.c_str(), flags, 0666);
        if (t.file < 0 && errno == ENOENT && !folder.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            t.file = ::open(t.tempPath.c_str(), flags, 0666);
        }
        if (t.file < 0) {
            const int error = errno;
            std::string reason = std::strerror(error);
            t.tempPath.clear();
            fail(t, HttpError{HttpErrorKind::Io, writeErrorCode(error), 0,
                              "cannot create the download file in " + folder.string() + ": " + reason, request.url});
            return;
        }
    }

    CURL* easy = nullptr;
    bool configured = false; // the options every transfer shares are set
    if (!_idleEasy.empty()) {
        easy = static_cast<CURL*>(_idleEasy.back().easy);
        configured = _idleEasy.back().afterGet;
        _idleEasy.pop_back();
        if (configured && request.method != HttpMethod::Get) {
            curl_easy_reset(easy);
            configured = false;
        }
    } else {
        easy = curl_easy_init();
    }
    if (!easy) {
        fail(t, HttpError{HttpErrorKind::Io, HttpErrorCode::OtherIo, 0, "cannot make a transfer", request.url});
        return;
    }
    t.easy = easy;
    if (!configured) {
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onWrite);
    }
    // Each option a request may set is set here every time, so nothing of
    // the handle's last transfer is left.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, request.maxRedirects)));
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer.data());
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<int64_t>(0, request.timeoutMs)));

    curl_slist* list = nullptr;
    switch (request.method) {
    case HttpMethod::Get:
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::Head:
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    case HttpMethod::Post:
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
        // No "Expect: 100-continue" round trip before larger bodies.
        list = curl_slist_append(list, "Expect:");
        break;
    }
    for (auto& [name, value] : request.headers) {
        // "Name;" is curl's way to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    t.headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    curl_multi_add_handle(static_cast<CURLM*>(_multi), easy);
    _active.emplace(&t, pointer);
}

void HttpEngine::finish(Transfer& t, int curlCode)
{
    CURL* easy = easyOf(t);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
    std::string url = effective ? effective : t.request.url;

    if (t.closed) {
        discard(t);
        return;
    }
    if (curlCode != CURLE_OK) {
        if (curlCode == CURLE_WRITE_ERROR && t.writeFailed) {
            fail(t, HttpError{HttpErrorKind::Io, writeErrorCode(t.writeErrno), curlCode,
                              "cannot write the download file: " + t.writeError, url});
        } else {
            fail(t, HttpError::fromCurl(curlCode, std::string(t.errorBuffer.data()), url));
        }
        return;
    }

    HttpResponse response;
    response.status = static_cast<int>(status);
    response.headers = std::move(t.headers);
    response.body = std::move(t.body);
    response.url = url;
    if (t.file >= 0 && t.tempPath.empty()) {
        // The unnamed file: named once whole, and only for a 2xx reply.
        const bool whole = status >= 200 && status < 300;
        std::filesystem::path piece;
        if (whole && !linkIntoPlace(t.file, *t.target, piece)) {
            const int linkErrno = errno;
            fail(t, HttpError{HttpErrorKind::Io, writeErrorCode(linkErrno), 0,
                              "cannot move the download into place: " + std::string(std::strerror(linkErrno)), url});
            return;
        }
        bool written = ::close(t.file) == 0;
        const int closeErrno = errno;
        t.file = -1;
        std::error_code ec;
        if (!written) {
            // Not placed after all; an older copy stays as it was.
            if (!piece.empty())
                std::filesystem::remove(piece, ec);
            else if (whole)
                std::filesystem::remove(*t.target, ec);
            fail(t, HttpError{HttpErrorKind::Io, writeErrorCode(closeErrno), 0,
                              std::string("cannot write the download file: ") + std::strerror(closeErrno), url});
            return;
        }
        if (!piece.empty()) {
            std::filesystem::rename(piece, *t.target, ec);
            if (ec) {
                std::error_code ignored;
                std::filesystem::remove(piece, ignored);
                fail(t, HttpError{HttpErrorKind::Io, HttpErrorCode::WriteFailed, 0,
                                  "cannot move the download into place: " + ec.message(), url});
                return;
            }
        }
        response.fileSaved = whole;
    } else if (t.file >= 0) {
        bool written = ::close(t.file) == 0;
        const int closeErrno = errno;
        t.file = -1;
        if (!written) {
            fail(t, HttpError{HttpErrorKind::Io, writeErrorCode(closeErrno), 0,
                              std::string("cannot write the download file: ") + std::strerror(closeErrno), url});
            return;
        }
        if (status >= 200 && status < 300) {
            std::error_code ec;
            std::filesystem::rename(t.tempPath, *t.target, ec);
            if (ec) {
                fail(t, HttpError{HttpErrorKind::Io, HttpErrorCode::WriteFailed, 0,
                                  "cannot move the download into place: " + ec.message(), url});
                return;
            }
            t.tempPath.clear();
            response.fileSaved = true;
        }
    }
    discard(t);
    auto self = t.shared_from_this();
    t.mailbox->post([self, response = std::move(response)] { self->reportResponse(response); });
}

void HttpEngine::fail(Transfer& t, const HttpError& error)
{
    discard(t);
    auto self = t.shared_from_this();
    t.mailbox->post([self, error] { self->reportError(error); });
}

void HttpEngine::discard(Transfer& t)
{
    if (t.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), easyOf(t));
        // Kept for the next transfer: a reset handle is a fresh one without
        // the cost of making it.
        if (_idleEasy.size() < MAX_IDLE_EASY) {
            const bool afterGet = t.request.method == HttpMethod::Get;
            if (afterGet) {
                // Its header list goes below; the handle must not point at it.
                curl_easy_setopt(easyOf(t), CURLOPT_HTTPHEADER, nullptr);
                curl_easy_setopt(easyOf(t), CURLOPT_ERRORBUFFER, nullptr);
            } else {
                curl_easy_reset(easyOf(t));
            }
            _idleEasy.push_back({t.easy, afterGet});
        } else {
            curl_easy_cleanup(easyOf(t));
        }
        t.easy = nullptr;
    }
    if (t.headerList) {
        curl_slist_free_all(static_cast<curl_slist*>(t.headerList));
        t.headerList = nullptr;
    }
    if (t.file >= 0) {
        ::close(t.file);
        t.file = -1;
    }
    if (!t.tempPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(t.tempPath, ec);
        t.tempPath.clear();
    }
}

} // namespace qv::platform
