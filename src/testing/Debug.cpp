/*
 * Keeps the diagnostic log in one shared instance and announces its changes by event. The message
 * helpers turn their input into text and go through msg, which may pass it to the server log and
 * then stores a stamped entry with add. Popup text takes a separate way through its own seam. Both
 * seams may still be empty, so they are peeked at on each use.
 */
#include "testing/Debug.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "platform/codec/Json.h"
#include "testing/IServerLog.h"
#include "testing/TraceObject.h"
#include "utils/QVString.h"

namespace qv {

Seam<IServerLog>& Debug::serverLog()
{
    static Seam<IServerLog> seam("Debug::serverLog");
    return seam;
}

Seam<Debug::PopupText>& Debug::popupText()
{
    static Seam<PopupText> seam("Debug::popupText");
    return seam;
}

Debug& Debug::getInstance()
{
    static std::shared_ptr<Debug> instance(new Debug);
    return *instance;
}

void Debug::add(std::string entry)
{
    _entries.push_front(std::move(entry));
    // The oldest entries sit at the back: the 5001st message drops the first. Trimming precedes
    // the event, so listeners read the final log.
    while (_entries.size() > MAX_ENTRIES)
        _entries.pop_back();
    dispatch(std::string(EVENT_DEBUG_TEXT_UPDATE));
}

void Debug::msg(std::string_view text, bool send)
{
    Debug& self = Debug::getInstance();
    // The model's own line (when it does not store the record) lands before ours.
    IServerLog* log = send ? serverLog().peek() : nullptr;
    if (log && log->databaseReady() && log->useLogging())
        log->sendLog("Debug.msg", std::string(text));
    self.add("\n[ [ " + QVString::timeStampString() + " ] " + std::string(text));
}

void Debug::msgObj(const Json& object) { msg(TraceObject().getTrace(object)); }

void Debug::msgError(const Error& error)
{
    msg("[id:" + std::to_string(error.id) + " name" + error.name + "] error message:(" + error.message +
            ") stacktrace>" + error.stackTrace,
        true);
}

void Debug::msgError(const std::exception& error)
{
    Error e;
    int status = 0;
    const char* mangled = typeid(error).name();
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The name is copied before the demangled buffer, which the caller owns, is freed. If
    // demangling fails, the mangled name is logged.
    e.name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    e.message = error.what();
    msgError(e);
}

void Debug::msgPopup(std::string_view text)
{
    // Before the popups register there is no popup to update.
    if (auto* popup = popupText().peek())
        popup->updatePopupText(std::string(text));
}

std::string Debug::getBuffer()
{
    std::string out;
    // Entries built by msg begin with a newline, so no separator is added.
    for (const auto& entry : Debug::getInstance()._entries)
        out += entry;
    return out;
}

void Debug::clearBuffer()
{
    Debug& self = Debug::getInstance();
    self._entries.clear();
    self.dispatch(std::string(EVENT_DEBUG_TEXT_UPDATE));
}

} // namespace qv
