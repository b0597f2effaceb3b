#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/codec/JsonFwd.h"

namespace qv {

class IGradebookListItem;

// One row of a gradebook list: a validated copy of its plain row (an id, a
// title "-" when it has none; filler rows keep theirs as given), where the
// content list placed it and the view that shows it.
class GradebookItemEntity {
public:
    static constexpr std::string_view LESSON_QUIZ_PATTERN =
        "Section {section} Certificate of Completion (Lesson {lesson} - Quiz {quiz})";
    static constexpr std::string_view LESSON_PATTERN = "Section {section} Certificate of Completion (Lesson {lesson})";

    explicit GradebookItemEntity(const Json& row);
    ~GradebookItemEntity();

    int id() const { return _id; }
    const Json& getData() const { return *_data; }
    // The field as text: "undefined" when missing, "null" when null.
    std::string getString(std::string_view key) const;
    // False when missing, null, false, 0, not a number or empty text.
    bool getBoolean(std::string_view key) const;
    int getInt(std::string_view key) const;
    bool isEmpty() const { return getBoolean("empty"); }
    void update(const Json& row);

    double x = 0, y = 0, width = 0, height = 0;
    void setPos(double px, double py) { x = px, y = py; }
    void setSize(double w, double h) { width = w, height = h; }
    void setMovie(std::shared_ptr<IGradebookListItem> view) { _view = std::move(view); }
    const std::shared_ptr<IGradebookListItem>& getMovie() const { return _view; }
    std::shared_ptr<GradebookItemEntity> clone() const;
    void dispose();

    // quiz < 0: no test number.
    static std::string formatAwardTitle(int section, int lesson, int quiz);

private:
    std::unique_ptr<Json> _data;
    int _id = 0;
    std::shared_ptr<IGradebookListItem> _view;
};

} // namespace qv
