#pragma once

#include <string>
#include <string_view>

namespace qv {

// Outside text (an address, a server message, a name) goes into an alert's
// markup only through escape, so that it shows as typed and can neither
// restyle the message nor break it; only the fixed templates carry markup.
class AlertHtml {
public:
    AlertHtml() = delete;

    // & < > " ' as entities; everything else as it is.
    static std::string escape(std::string_view text);
    // The template with every occurrence of the placeholder replaced by the
    // escaped value.
    static std::string fill(std::string_view markupTemplate, std::string_view placeholder, std::string_view value);
};

} // namespace qv
