#pragma once

#include "components/unscroller/Unscroller.h"

namespace qv {

// A picker of three, five or ten names, or pages of eight.
class Unscroller2 : public Unscroller {
public:
    static constexpr const char* EVENT_CLICK = "EVENT_CLICK";

    explicit Unscroller2(std::shared_ptr<platform::Clip> picker) : Unscroller(std::move(picker))
    {
        SMALL_PAGE_COUNT = 3;
        MID_PAGE_COUNT = 5;
        BIG_PAGE_COUNT = 10;
        PAGING_PAGE_COUNT = 8;
    }
};

} // namespace qv
