/*
 * Keeps one list row as a private, validated copy of its JSON and reads fields leniently, so a
 * missing field yields a fallback instead of an exception. Construction and update() both pass
 * through validated(), while position, size and view live beside the data and survive an update.
 */
#include "components/gradebookLists/GradebookItemEntity.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/display/Container.h"
#include "utils/JsonNumber.h"
#include "utils/QVUtils.h"
#include "components/gradebookLists/IGradebookListItem.h"

namespace qv {

namespace {

// Input that is no object becomes an empty one, which then gets id 0 and the title "-".
Json validated(const Json& row)
{
    Json data = row.is_object() ? row : Json::object();
    if (!JsonNumber::member(data, "id"))
        data["id"] = 0;
    const bool filler = data.contains("empty") && data["empty"].is_boolean() && data["empty"].get<bool>();
    if (!filler && (!data.contains("title") || !data["title"].is_string() || data["title"].get<std::string>().empty()))
        data["title"] = "-";
    return data;
}

// The search resumes behind the inserted text, so a replacement is not expanded again. The pattern
// must not be empty, or the loop would not end.
void replaceAll(std::string& text, std::string_view what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

GradebookItemEntity::GradebookItemEntity(const Json& row) { update(row); }

GradebookItemEntity::~GradebookItemEntity() = default;

void GradebookItemEntity::update(const Json& row)
{
    _data = std::make_unique<Json>(validated(row));
    _id = JsonNumber::member(*_data, "id").value_or(0);
}

std::string GradebookItemEntity::getString(std::string_view key) const
{
    auto it = _data->find(std::string(key));
    if (it == _data->end())
        return "undefined";
    if (it->is_null())
        return "null";
    if (it->is_string())
        return it->get<std::string>();
    if (it->is_number_integer())
        return std::to_string(it->get<long long>());
    return it->dump();
}

// Only empty text counts as false, so the texts "false" and "0" are true, as are arrays and
// objects.
bool GradebookItemEntity::getBoolean(std::string_view key) const
{
    auto it = _data->find(std::string(key));
    if (it == _data->end() || it->is_null())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number()) {
        const double v = it->get<double>();
        return v != 0 && !std::isnan(v);
    }
    if (it->is_string())
        return !it->get<std::string>().empty();
    return true;
}

// Text is read by its leading digits: "12abc" gives 12, while "abc" or a value too large for int
// throws and ends as 0. A boolean also gives 0.
int GradebookItemEntity::getInt(std::string_view key) const
{
    auto it = _data->find(std::string(key));
    if (it == _data->end())
        return 0;
    if (it->is_number())
        return JsonNumber::inRange(*it).value_or(0);
    if (it->is_string()) {
        try {
            return std::stoi(it->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

// Copies the data alone; the clone starts at position 0 without a view.
std::shared_ptr<GradebookItemEntity> GradebookItemEntity::clone() const
{
    return std::make_shared<GradebookItemEntity>(*_data);
}

void GradebookItemEntity::dispose()
{
    if (_view)
        if (auto item = _view->item(); item && item->parent())
            item->parent()->removeChild(item.get());
    _view.reset();
    x = y = 0;
}

std::string GradebookItemEntity::formatAwardTitle(int section, int lesson, int quiz)
{
    // Quiz 0 is a real number here: lesson 5 ends in "(Lesson 5 - Quiz 0)" with quiz 0 and in
    // "(Lesson 5)" with quiz -1.
    std::string title(quiz >= 0 ? LESSON_QUIZ_PATTERN : LESSON_PATTERN);
    replaceAll(title, "{section}", QVUtils::uintToString(static_cast<unsigned>(section < 0 ? 0 : section)));
    replaceAll(title, "{lesson}", std::to_string(lesson));
    if (quiz >= 0)
        replaceAll(title, "{quiz}", std::to_string(quiz));
    return title;
}

} // namespace qv
