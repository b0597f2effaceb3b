#include "CourseServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>

#include "CommandHandler.h"
#include "ContentFiles.h"
#include "CourseTables.h"
#include "ServerStore.h"
#include "platform/codec/Json.h"
#include "utils/Compress.h"

namespace qv::courseserver {

namespace {

// Sketches of up to 4 MiB travel compressed and base64-encoded.
constexpr size_t MAX_REQUEST_BYTES = size_t(64) * 1024 * 1024;
constexpr size_t WORKER_THREADS = 16;
constexpr const char* GARBAGE_BODY = "<this reply does not decode>";

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string formDecode(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The value of one field of a form body, or none.
std::optional<std::string> formField(std::string_view body, std::string_view name)
{
    size_t start = 0;
    while (start <= body.size()) {
        size_t amp = body.find('&', start);
        std::string_view pair = body.substr(start, amp == std::string_view::npos ? amp : amp - start);
        size_t eq = pair.find('=');
        if (formDecode(pair.substr(0, eq)) == name)
            return eq == std::string_view::npos ? std::string() : formDecode(pair.substr(eq + 1));
        if (amp == std::string_view::npos)
            break;
        start = amp + 1;
    }
    return std::nullopt;
}

bool isBase64Text(std::string_view s)
{
    if (s.empty() || s.size() % 4 != 0)
        return false;
    size_t padding = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            ++padding;
        } else if (!alpha || padding) {
            return false;
        }
    }
    return padding <= 2;
}

} // namespace

struct CourseServer::Impl {
    ServerOptions options;
    ServerStore store;
    CourseTables tables;
    ContentFiles content;
    CommandHandler handler;
    httplib::Server http;
    std::mutex commandMutex; // one command at a time; the codec's log is shared too
    std::mutex waitMutex;
    std::condition_variable waitCv;
    std::atomic<bool> stopping{false};
    int port = -1;

    explicit Impl(ServerOptions o)
        : options(std::move(o)),
          store(options.dataDir),
          tables(CourseTables::load(options.dataDir / "tables")),
          content(options.dataDir / "content"),
          handler(store, tables, content)
    {
    }

    void log(const std::string& line)
    {
        std::lock_guard lock(waitMutex);
        std::cerr << "course-server: " << line << std::endl;
    }

    // Waits the reply delay; returns early when the server stops.
    void delay()
    {
        if (options.delayMs <= 0)
            return;
        std::unique_lock lock(waitMutex);
        waitCv.wait_for(lock, std::chrono::milliseconds(options.delayMs), [this] { return stopping.load(); });
    }

    void holdUntilStop()
    {
        std::unique_lock lock(waitMutex);
        waitCv.wait(lock, [this] { return stopping.load(); });
    }

    std::string encode(const Json& reply)
    {
        std::lock_guard lock(commandMutex);
        return Compress::compressGZEncodeString(reply.dump());
    }

    void refuse(httplib::Response& res, const std::string& reason)
    {
        log("refused a request: " + reason);
        res.status = 400;
        res.set_content(encode(CommandHandler::refusal("", reason)), "text/plain; charset=utf-8");
    }

    void command(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader)
    {
        std::string body;
        bool complete = reader([&body](const char* data, size_t length) {
            if (body.size() + length > MAX_REQUEST_BYTES)
                return false;
            body.append(data, length);
            return true;
        });
        delay();
        if (req.get_header_value("ApiKey") != "api " + options.apiKey) {
            log("refused a request without the right key");
            res.status = 401;
            return;
        }
        if (!complete)
            return refuse(res, "the request body is too large or incomplete");
        auto field = formField(body, "req");
        if (!field)
            return refuse(res, "the form has no field req");
        if (!isBase64Text(*field))
            return refuse(res, "the field req is not base64 text");
        std::string text;
        {
            std::lock_guard lock(commandMutex);
            text = Compress::decodeGZDecompressString(*field);
        }
        if (text.empty())
            return refuse(res, "the field req does not hold a gzip member of UTF-8 text");
        Json request = Json::parse(text, nullptr, false);
        if (request.is_discarded() || !request.is_object())
            return refuse(res, "the request is not a JSON object");
        std::string cmd = request.contains("cmd") && request["cmd"].is_string() ? request["cmd"].get<std::string>() : "";

        if (options.drop.count(cmd)) {
            log(cmd + " -> dropped");
            holdUntilStop();
            res.status = 503;
            return;
        }
        if (options.garbage.count(cmd)) {
            log(cmd + " -> garbage");
            res.set_content(GARBAGE_BODY, "text/plain; charset=utf-8");
            return;
        }
        Json reply;
        if (options.fail.count(cmd)) {
            reply = CommandHandler::refusal(cmd, "failure forced by --fail");
        } else {
            std::lock_guard lock(commandMutex);
            reply = handler.handle(request);
        }
        bool success = reply.value("success", false);
        log(cmd + (success ? " -> ok" : " -> refused: " + reply["data"].value("Message", std::string())));
        res.set_content(encode(reply), "text/plain; charset=utf-8");
    }

    void serveContent(const httplib::Request& req, httplib::Response& res, const std::string& relative)
    {
        delay();
        auto file = content.resolve(relative);
        if (!file) {
            if (relative == "online.txt") {
                res.set_content("OK", "text/plain");
                return;
            }
            res.status = 404;
            return;
        }
        ContentFiles::Meta meta = content.meta(*file);
        res.set_header("ETag", meta.etag);
        res.set_header("Last-Modified", meta.lastModified);
        std::string match = req.get_header_value("If-None-Match");
        if (!match.empty()) {
            size_t start = 0;
            while (start <= match.size()) {
                size_t comma = match.find(',', start);
                std::string tag = match.substr(start, comma == std::string::npos ? comma : comma - start);
                std::string bare = ContentFiles::bareTag(tag);
                if (bare == "*" || bare == ContentFiles::bareTag(meta.etag)) {
                    res.status = 304;
                    return;
                }
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        }
        std::ifstream in(*file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        res.set_content(bytes, ContentFiles::mimeType(*file).c_str());
    }

    void routes()
    {
        http.new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
        http.Post("/App/Base", [this](const httplib::Request& req, httplib::Response& res,
                                      const httplib::ContentReader& reader) { command(req, res, reader); });
        http.Get("/online.txt", [this](const httplib::Request&, httplib::Response& res) {
            delay();
            res.set_content("OK", "text/plain");
        });
        http.Get(R"(/content/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            serveContent(req, res, req.matches[1].str());
        });
        http.set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            log("internal error: " + what);
            res.status = 500;
        });
    }
};

CourseServer::CourseServer(ServerOptions options) : _impl(std::make_unique<Impl>(std::move(options)))
{
    if (!ServerOptions::isLoopbackHost(_impl->options.host))
        throw std::runtime_error("the server binds to loopback addresses only, not " + _impl->options.host);
    _impl->routes();
}

CourseServer::~CourseServer()
{
    stop();
}

int CourseServer::bind()
{
    const std::string& host = _impl->options.host;
    int port = _impl->options.port;
    if (port == 0)
        port = _impl->http.bind_to_any_port(host);
    else if (!_impl->http.bind_to_port(host, port))
        port = -1;
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + host + " port " + std::to_string(_impl->options.port));
    _impl->port = port;
    return port;
}

bool CourseServer::listen()
{
    return _impl->http.listen_after_bind();
}

void CourseServer::stop()
{
    {
        std::lock_guard lock(_impl->waitMutex);
        _impl->stopping = true;
    }
    _impl->waitCv.notify_all();
    _impl->http.stop();
}

std::string CourseServer::url() const
{
    const std::string& host = _impl->options.host;
    std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return "http://" + shown + ":" + std::to_string(_impl->port);
}

} // namespace qv::courseserver
