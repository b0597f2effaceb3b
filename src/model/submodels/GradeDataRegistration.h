#pragma once

namespace qv {

class ModelServices;

// Fills the model's hook for the grade store: the model's init makes it
// through this with the course database.
class GradeDataRegistration {
public:
    GradeDataRegistration() = delete;
    static void registerWith(ModelServices& services);
};

} // namespace qv
