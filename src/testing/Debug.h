#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/codec/JsonFwd.h"
#include "platform/events/EventDispatcher.h"
#include "utils/Seam.h"

namespace qv {

class IServerLog;

// The application's diagnostic log: time-stamped entries, newest first, which
// the developer panel shows live. Only the newest MAX_ENTRIES entries are
// kept, so a long session cannot grow the log without bound.
class Debug : public platform::EventDispatcher {
public:
    static constexpr std::string_view EVENT_DEBUG_TEXT_UPDATE = "EVENT_DEBUG_TEXT_UPDATE";
    static constexpr size_t MAX_ENTRIES = 5000;

    // An error as the log describes it.
    struct Error {
        int id = 0;
        std::string name;
        std::string message;
        std::string stackTrace;
    };

    static Debug& getInstance();

    // Adds "\n[ [ HH:mm:ss.SSS ] " + text. With send, also hands the text to
    // the server log when the model's database is ready and its logging is on.
    static void msg(std::string_view text, bool send = false);
    // Adds the trace dump of a plain object.
    static void msgObj(const Json& object);
    // Adds the error's description, with send on.
    static void msgError(const Error& error);
    static void msgError(const std::exception& error);
    // Replaces the text of the message popup that is open, through the slot;
    // the log itself is not touched.
    static void msgPopup(std::string_view text);

    static std::string getBuffer();
    static void clearBuffer();

    // Seams filled by later subsystems: the model's log, the popup manager's text update.
    // Where messages go to the server's log once the model has started.
    static Seam<IServerLog>& serverLog();
    // Who replaces the open message popup's text (the popups module).
    class PopupText {
    public:
        virtual ~PopupText() = default;
        virtual void updatePopupText(const std::string& text) = 0;
    };
    static Seam<PopupText>& popupText();

private:
    Debug() = default;
    void add(std::string entry);

    std::deque<std::string> _entries; // newest first
};

} // namespace qv
