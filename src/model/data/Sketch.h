#pragma once

#include <cstdint>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// The scratchpad drawing of one problem of one enrolment.
class Sketch : public FieldRecord<Sketch> {
public:
    std::int32_t sub_id = 0;
    std::int32_t student_id = 0;
    std::string lti;
    double as_time = 0;
    std::string sketchdata;

    static const FieldTable<Sketch>& fieldTable();
};

} // namespace qv
