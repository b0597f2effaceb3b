/*
 * Turns plain text into text that markup shows literally, and puts such text into templates; fill
 * escapes its value through escape, so callers pass it raw and must not escape it first.
 */
#include "popups/AlertHtml.h"

namespace qv {

std::string AlertHtml::escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Each source character is looked at once, so the ampersands of the entities written here are
    // not escaped again: R&D grows from three characters to seven.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string AlertHtml::fill(std::string_view markupTemplate, std::string_view placeholder, std::string_view value)
{
    std::string out(markupTemplate);
    // An empty placeholder would be found at every position, and the loop below would never end.
    if (placeholder.empty())
        return out;
    const std::string safe = escape(value);
    // The search goes on after the inserted value, so a value that contains the placeholder is not
    // filled again. With "Hi X", placeholder X and value XY, the match is at 3 and the next search
    // starts at 5.
    for (size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + safe.size()))
        out.replace(at, placeholder.size(), safe);
    return out;
}

} // namespace qv
