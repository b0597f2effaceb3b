#pragma once

#include <optional>
#include <string>

#include "platform/codec/Json.h"

namespace qv::mail {

// Demonstration messages of all five kinds, made on the device from sample
// lists of its own. They are made-up: a host shows them only where the
// developer switch asks for them.
class DemoMails {
public:
    DemoMails() = delete;
    // {"mails": [...]}, ids 0 to count - 1 in order.
    static Json generate(int count, std::optional<std::string> status = std::nullopt);
};

} // namespace qv::mail
