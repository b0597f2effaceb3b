#pragma once

namespace qv {

class ModelServices;

// Fills the model's hooks for the course configuration store and the lesson
// problem configuration: the model's init makes them through these with its
// databases, and the account save reads the loaded course record.
class CourseDataRegistration {
public:
    CourseDataRegistration() = delete;
    static void registerWith(ModelServices& services);
};

} // namespace qv
