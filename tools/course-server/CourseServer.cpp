#include "CourseServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "CommandHandler.h"
#include "ContentFiles.h"
#include "CourseTables.h"
#include "FormReader.h"
#include "HttpFront.h"
#include "ServerStore.h"
#include "platform/codec/Codec.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "utils/Compress.h"

namespace qv::courseserver {

namespace {

// The largest real request is a diagnostic log: it quotes the last two
// requests whole, which may be two sketches of 4 MiB of base64 text each;
// gzip-ed, base64-encoded and form-encoded that stays under 12 MiB.
constexpr size_t MAX_REQUEST_BYTES = size_t(16) * 1024 * 1024;
// The most JSON text a request's field may unpack to, checked as it unpacks:
// the diagnostic log above is some 8.4 MiB of it, every other command a few
// kilobytes, a sketch's up to 4 MiB. Parsed whole, a text costs about
// seventeen times its size.
constexpr size_t MAX_COMMAND_TEXT_BYTES = size_t(10) * 1024 * 1024;
// Real commands nest a few levels; the handlers copy and dump what they are
// given, one recursive step a level.
constexpr int MAX_COMMAND_DEPTH = 64;
// What all request bodies being read at one time may hold together.
constexpr size_t MAX_BUFFERED_BYTES = size_t(128) * 1024 * 1024;
// A stalled peer is given up after this long without a byte; a body must
// have arrived in full within the longer bound.
constexpr auto READ_TIMEOUT = std::chrono::seconds(3);
constexpr auto BODY_DEADLINE = std::chrono::seconds(30);
// A request dropped by --drop is held longer than a client waits by default
// (60 s), then closed without a reply.
constexpr auto DROP_HOLD = std::chrono::seconds(120);
constexpr const char* GARBAGE_BODY = "<this reply does not decode>";

// A reply's verdict and refusal text for the log, read without value(): a
// handler's reply with a field of another type must not throw out of a
// request that has already been carried out.
bool replied(const Json& reply)
{
    const auto it = reply.find("success");
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

std::string refusalText(const Json& reply)
{
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object())
        return std::string();
    const auto message = data->find("Message");
    return message != data->end() && message->is_string() ? message->get<std::string>() : std::string();
}

// The command of a request whose JSON text does not parse, when a top-level
// "cmd" text comes before the fault: its refusal can then be routed.
class CommandScan : public nlohmann::json_sax<Json> {
public:
    static std::string of(const std::string& text)
    {
        CommandScan scan;
        Json::sax_parse(text, &scan);
        return scan._command;
    }

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t& s) override
    {
        if (_depth == 1 && _atCommand)
            _command = s;
        return value();
    }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t& k) override
    {
        _atCommand = _depth == 1 && k == "cmd";
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool value()
    {
        _atCommand = false;
        return true;
    }
    bool open()
    {
        _atCommand = false;
        // Nothing below the top level matters; a deep text is not followed.
        return ++_depth < 64;
    }
    bool close()
    {
        --_depth;
        return true;
    }

    int _depth = 0;
    bool _atCommand = false;
    std::string _command;
};

} // namespace

struct CourseServer::Impl {
    ServerOptions options;
    ServerStore store;
    CourseTables tables;
    ContentFiles content;
    CommandHandler handler;
    HttpFront http;
    std::mutex commandMutex; // one command at a time; the codec's log is shared too
    std::mutex waitMutex;
    std::condition_variable waitCv;
    std::atomic<bool> stopping{false};
    std::atomic<size_t> bufferedBytes{0};
    // The commands a test holds, each behind a gate of its own; under waitMutex.
    std::map<std::string, std::shared_ptr<ContentGate>> held;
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

    // While the test holds the command's gate; a stop lets it through too.
    void waitAtGate(const std::string& cmd)
    {
        std::shared_ptr<ContentGate> gate;
        {
            std::lock_guard lock(waitMutex);
            auto it = held.find(cmd);
            if (it == held.end())
                return;
            gate = it->second;
        }
        gate->pass(cmd, stopping);
    }

    // Until the server stops, or the hold's bound.
    void holdDropped()
    {
        std::unique_lock lock(waitMutex);
        waitCv.wait_for(lock, DROP_HOLD, [this] { return stopping.load(); });
    }

    std::string encode(const Json& reply)
    {
        std::lock_guard lock(commandMutex);
        return Compress::compressGZEncodeString(reply.dump());
    }

    // A request that cannot be answered as its command: 400 with a refusal,
    // under the command's name when it could be read, so that the caller
    // hears back.
    void refuse(httplib::Response& res, const std::string& reason, const std::string& command = "")
    {
        log("refused a request" + (command.empty() ? "" : " of " + command) + ": " + reason);
        res.status = 400;
        res.set_content(encode(CommandHandler::refusal(command, reason)), "text/plain; charset=utf-8");
    }

    // Closes the connection after the reply: what is left of the body is not read.
    static void closeAfter(httplib::Response& res) { res.set_header("Connection", "close"); }

    // The key and the declared size, checked before any of the body is read:
    // 0 when both pass, else the status of the refusal.
    int headRefusal(const httplib::Request& req)
    {
        if (req.get_header_value("ApiKey") != "api " + options.apiKey) {
            log("refused a request without the right key");
            return 401;
        }
        if (req.has_header("Content-Length") &&
            std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10) > MAX_REQUEST_BYTES) {
            log("refused a request body over the limit");
            return 413;
        }
        return 0;
    }

    void command(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader)
    {
        if (int status = headRefusal(req)) {
            res.status = status;
            closeAfter(res);
            return;
        }
        std::string body;
        bool overLimit = false;
        bool busy = false;
        auto deadline = std::chrono::steady_clock::now() + BODY_DEADLINE;
        bool complete = reader([&](const char* data, size_t length) {
            if (body.size() + length > MAX_REQUEST_BYTES) {
                overLimit = true;
                return false;
            }
            if (bufferedBytes.fetch_add(length) + length > MAX_BUFFERED_BYTES) {
                bufferedBytes -= length;
                busy = true;
                return false;
            }
            body.append(data, length);
            return std::chrono::steady_clock::now() < deadline;
        });
        bufferedBytes -= body.size();
        if (!complete) {
            closeAfter(res);
            if (overLimit) {
                log("refused a request body over the limit");
                res.status = 413;
                return;
            }
            if (busy) {
                log("refused a request while too many bodies were arriving");
                res.status = 503;
                return;
            }
            return refuse(res, "the request body is incomplete");
        }
        delay();
        auto field = FormReader::field(body, "req");
        if (!field)
            return refuse(res, "the form has no field req");
        if (!FormReader::isBase64Text(*field))
            return refuse(res, "the field req is not base64 text");
        std::string text;
        {
            std::lock_guard lock(commandMutex);
            text = Compress::decodeGZDecompressString(*field, MAX_COMMAND_TEXT_BYTES);
        }
        body.clear();
        field.reset();
        if (text.empty())
            return refuse(res, "the field req does not hold a gzip member of UTF-8 text of at most "
                                   + std::to_string(MAX_COMMAND_TEXT_BYTES) + " bytes");
        Json request = platform::parseJson(text, {MAX_COMMAND_DEPTH, MAX_COMMAND_TEXT_BYTES});
        if (request.is_discarded()) {
            // The parse checked the depth already; only a refusal asks again which bound it was.
            if (platform::codec::jsonNestingBeyond(text, MAX_COMMAND_DEPTH))
                return refuse(res, "the request nests arrays and objects more than "
                                       + std::to_string(MAX_COMMAND_DEPTH) + " deep", CommandScan::of(text));
            return refuse(res, "the request is not a JSON object", CommandScan::of(text));
        }
        if (!request.is_object())
            return refuse(res, "the request is not a JSON object");
        auto cmdIt = request.find("cmd");
        if (cmdIt == request.end() || !cmdIt->is_string() || cmdIt->get<std::string>().empty())
            return refuse(res, "the request names no command in cmd");
        std::string cmd = cmdIt->get<std::string>();
        waitAtGate(cmd);

        if (options.drop.count(cmd)) {
            log(cmd + " -> dropped");
            holdDropped();
            res.status = 503;
            closeAfter(res);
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
        log(cmd + (replied(reply) ? " -> ok" : " -> refused: " + refusalText(reply)));
        res.set_content(encode(reply), "text/plain; charset=utf-8");
    }

    void serveContent(const httplib::Request& req, httplib::Response& res, const std::string& relative)
    {
        delay();
        if (options.contentGate && !options.contentGate->pass(relative, stopping)) {
            res.status = 503;
            return;
        }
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
        // The probe stays healthy: the faults are the content's.
        const bool probe = relative == "online.txt";
        if (options.redirectHops > 0 && !probe) {
            int hop = 0;
            if (req.has_param("hop"))
                hop = std::atoi(req.get_param_value("hop").c_str());
            if (hop < options.redirectHops) {
                log("content " + relative + " -> redirect " + std::to_string(hop + 1));
                res.status = 302;
                res.set_header("Location", req.path + "?hop=" + std::to_string(hop + 1));
                res.set_content("redirect " + std::to_string(hop + 1), "text/plain");
                return;
            }
        }
        if (options.contentStatus && !probe) {
            log("content " + relative + " -> status " + std::to_string(options.contentStatus));
            res.status = options.contentStatus;
            res.set_content("status " + std::to_string(options.contentStatus), "text/plain");
            return;
        }
        std::ifstream in(*file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (probe || (!options.cutContent && options.trickleMs <= 0)) {
            res.set_content(bytes, ContentFiles::mimeType(*file).c_str());
            return;
        }
        // The length is announced in full; a cut body ends early with the
        // connection closed, which the client must see as a broken transfer.
        auto body = std::make_shared<std::string>(std::move(bytes));
        const size_t total = body->size();
        const size_t stopAt = options.cutContent ? total / 2 : total;
        const int pause = options.trickleMs;
        res.set_content_provider(total, ContentFiles::mimeType(*file),
            [this, body, stopAt, pause](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset >= stopAt)
                    return false;
                if (pause > 0 && offset > 0) {
                    std::unique_lock lock(waitMutex);
                    if (waitCv.wait_for(lock, std::chrono::milliseconds(pause), [this] { return stopping.load(); }))
                        return false;
                }
                size_t piece = std::min<size_t>(4096, stopAt - offset);
                return sink.write(body->data() + offset, piece);
            });
    }

    void routes()
    {
        http.setTimeouts(READ_TIMEOUT, READ_TIMEOUT);
        // A client that waits for "100 Continue" hears the refusal before it sends the body.
        http.set_expect_100_continue_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (req.path != "/App/Base")
                return 100;
            if (int status = headRefusal(req)) {
                res.status = status;
                closeAfter(res);
                return status;
            }
            return 100;
        });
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
        port = _impl->http.bindToAnyPort(host);
    else if (!_impl->http.bindToPort(host, port))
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

void CourseServer::hold(const std::string& command)
{
    std::lock_guard lock(_impl->waitMutex);
    auto& gate = _impl->held[command];
    if (!gate)
        gate = std::make_shared<ContentGate>(std::vector<std::string>{command});
}

void CourseServer::release(const std::string& command)
{
    std::shared_ptr<ContentGate> gate;
    {
        std::lock_guard lock(_impl->waitMutex);
        auto it = _impl->held.find(command);
        if (it == _impl->held.end())
            return;
        gate = std::move(it->second);
        _impl->held.erase(it);
    }
    gate->open();
}

int CourseServer::waiting(const std::string& command) const
{
    std::lock_guard lock(_impl->waitMutex);
    auto it = _impl->held.find(command);
    return it == _impl->held.end() ? 0 : it->second->waiting();
}

std::string CourseServer::url() const
{
    const std::string& host = _impl->options.host;
    std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return "http://" + shown + ":" + std::to_string(_impl->port);
}

} // namespace qv::courseserver
