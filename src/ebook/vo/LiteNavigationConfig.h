#pragma once

#include "platform/codec/Json.h"

namespace qv::ebook {

// The navigation chrome's settings, from a copy of a plain settings object;
// a missing value (a start letter that is not a number too) takes its default.
class LiteNavigationConfig {
public:
    explicit LiteNavigationConfig(const Json& settings = Json::object());
    bool parentMode() const { return _parentMode; }
    // Passed with every navigation tap: the reader skips its print update on mobile layouts.
    bool mobile() const { return _mobile; }
    bool standalone() const { return _standalone; }
    // The Print button is offered at all (the host's device prints).
    bool printing() const { return _printing; }
    // The letter tab the index opens at; -1 none.
    int startIndex() const { return _startIndex; }
    void toParents();
    void toStudents();
    LiteNavigationConfig clone() const { return LiteNavigationConfig(_data); }

private:
    Json _data;
    bool _parentMode, _mobile, _standalone, _printing;
    int _startIndex;
};

} // namespace qv::ebook
