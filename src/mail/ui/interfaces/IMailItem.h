#pragma once

#include <cstdint>
#include <string>

namespace qv::mail {

// One row of a message list.
class IMailItem {
public:
    virtual ~IMailItem() = default;
    // Ids are signed, as the records give them: a negative id opens like any other.
    virtual void setInfo(int32_t id, const std::string& status, const std::string& sender, const std::string& subject,
                         const std::string& date) = 0;
    virtual void updateStatus(const std::string& status) = 0;
    virtual void reset(bool full = false) = 0;
    virtual double show(double delay = 0) = 0;
    virtual int32_t mailId() const = 0;
};

} // namespace qv::mail
