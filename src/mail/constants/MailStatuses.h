/*
 * Names the three values of a message's status, the same texts that DemoMails picks from.
 */
#pragma once

#include <string_view>

namespace qv::mail {

class MailStatuses {
public:
    MailStatuses() = delete;
    static constexpr std::string_view UNREAD = "unread";
    static constexpr std::string_view READ = "read";
    static constexpr std::string_view STORED = "stored";
};

} // namespace qv::mail
