#pragma once

#include <functional>
#include <memory>

namespace qv {

class GradeData;
class ModelServices;

// Fills the model's hook for the grade store: the model's init makes it
// through this with the course database. store is asked at that time, so a
// store dropped and made again (the model's end) is the one handed.
class GradeDataRegistration {
public:
    GradeDataRegistration() = delete;
    using StoreSource = std::function<std::shared_ptr<GradeData>()>;
    static void registerWith(ModelServices& services, StoreSource store);
};

} // namespace qv
