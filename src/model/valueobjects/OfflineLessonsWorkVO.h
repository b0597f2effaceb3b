#pragma once

#include <string>
#include <vector>

#include "platform/codec/JsonFwd.h"

namespace qv {

// The numbers of the lessons and tests in which the logged-in student
// answered while offline; one number space, so a lesson and a test with the
// same number count once. Stored as {"lessons":[12,13]} under the student's
// own key.
class OfflineLessonsWorkVO {
public:
    // Text is parsed as JSON (unreadable text: an empty record); another
    // value is copied; a result without a "lessons" list holds none.
    void setData(const Json& value);
    void setData(const std::string& text);

    void fixLesson(int number);
    bool checkLesson(int number) const;
    int getLessonsNum() const { return static_cast<int>(_lessons.size()); }
    void reset() { _lessons.clear(); }
    const std::vector<int>& lessons() const { return _lessons; }

    std::string toJSONString() const;
    std::string toString() const;

private:
    std::vector<int> _lessons;
};

} // namespace qv
