#pragma once

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// One problem row of the lesson details over the row clip "LessonLogAsset"
// (frames 1 and 2: the two shades). Its edit button sends
// "GradebookDetails.EDIT_PROBLEM", bubbling, from the row.
class LessonLog : public platform::Container {
public:
    static constexpr const char* DESIGN_CLASS = "LessonLogAsset";
    static constexpr double ROW_STEP = 32.3;

    LessonLog(int index, const std::string& label, const std::string& mark, const std::string& hint,
              const std::string& chance, const std::string& solution, bool readOnly, bool attempted);

    void setData(int index, const std::string& label, const std::string& mark, const std::string& hint,
                 const std::string& chance, const std::string& solution, bool readOnly, bool attempted);
    void positionLog(int index);
    int problemIndex() const { return _index; }
    const std::shared_ptr<platform::Clip>& design() const { return _design; }
    std::shared_ptr<platform::DisplayItem> editButton() const;

private:
    void text(const char* child, const std::string& value);

    std::shared_ptr<platform::Clip> _design;
    int _index = 0;
    platform::ListenerScope _listeners; // on the design's buttons
};

} // namespace qv
