#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/codec/Json.h"

namespace qv::ebook {

// One entry of the back-of-book index; a sub-entry belongs to the main entry before it.
class CourseIndexVO {
public:
    CourseIndexVO(const Json& entry, bool subEntry);

    int id = 0;
    std::string title;
    Json page;
    bool isSubItem = false;
    // "#" for a main entry that begins with a digit or a space, else its first character in lower case.
    std::string letter;
    bool isNumber = false;

    int pageNum() const;
    std::string pageString() const;
    // The "(see ...)" text of an entry that points to another entry.
    std::optional<std::string> pagePointer() const;
    bool hasPage() const;

    std::shared_ptr<CourseIndexVO> clone() const;
    void dispose();

private:
    Json _data;
};

} // namespace qv::ebook
