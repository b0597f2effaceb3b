#pragma once

#include <functional>
#include <memory>

namespace qv {

class GradeData;
class IGradeServices;

// The model's hook for the grade store, which the model module fills with
// what make returns: the model's init makes the store through it with the
// course database. store is asked at that time, so a store dropped and made
// again (the model's end) is the one handed.
class GradeDataRegistration {
public:
    GradeDataRegistration() = delete;
    using StoreSource = std::function<std::shared_ptr<GradeData>()>;
    static std::shared_ptr<IGradeServices> make(StoreSource store);
};

} // namespace qv
