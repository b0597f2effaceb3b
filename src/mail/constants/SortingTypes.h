/*
 * Names the sort keys as text: for sender, subject and date there is one bare key and one key for
 * each direction. A sort header made by DataFactory::getSortingEntity takes a descending and an
 * ascending key, and a chosen key reaches the model through the CHANGE_SORTING action.
 */
#pragma once

#include <string_view>

namespace qv::mail {

// The sort keys of the message lists.
class SortingTypes {
public:
    SortingTypes() = delete;
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view BY_SENDER = "by-sender";
    static constexpr std::string_view BY_SENDER_ASCEND = "by-sender-ascend";
    static constexpr std::string_view BY_SENDER_DESCEND = "by-sender-descend";
    static constexpr std::string_view BY_SUBJECT = "by-subject";
    static constexpr std::string_view BY_SUBJECT_ASCEND = "by-subject-ascend";
    static constexpr std::string_view BY_SUBJECT_DESCEND = "by-subject-descend";
    static constexpr std::string_view BY_DATE = "by-date";
    static constexpr std::string_view BY_DATE_ASCEND = "by-date-ascend";
    static constexpr std::string_view BY_DATE_DESCEND = "by-date-descend";
};

} // namespace qv::mail
