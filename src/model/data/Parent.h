#pragma once

#include <cstdint>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// The parent who owns the account; the account save stores it only when
// its id is 0 or more.
class Parent : public FieldRecord<Parent> {
public:
    std::int32_t id = -1;
    std::string email;
    std::int32_t magento_id = -1;
    std::string volusion_id = "-1";
    std::int32_t studentcount = -1;
    std::int32_t newsubs = -1;
    std::string firstname;
    std::string lastname;
    std::string history; // not stored on the device
    std::int32_t dev = -1; // above 0: a developer account

    static const FieldTable<Parent>& fieldTable();
};

} // namespace qv
