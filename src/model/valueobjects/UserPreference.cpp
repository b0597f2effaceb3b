/*
 * Holds a student's preferences as one JSON object in which every known key is present from
 * construction on. Stored text enters through fromURLEncodedJSON, which decodes and parses it, and
 * the Json constructor lays the result over the defaults. Values keep the JSON type they came
 * with: getters convert when they read, and setters replace the whole value of a key. Changes stay
 * in memory until a caller takes getJSON or getEncodedJSON and stores the text. The daily lesson
 * count compares days as text, so its dates must share one format.
 */
#include "model/valueobjects/UserPreference.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "constants/Config.h"
#include "constants/Gender.h"
#include "model/data/NumberText.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "testing/Debug.h"
#include "utils/QVString.h"
#include "utils/QVUtils.h"
#include "utils/TimeStamp.h"

namespace qv {

namespace {

// These are the key names inside the stored text. Renaming one makes values already stored under
// the old name unknown to the Json constructor, which drops them and leaves the default.
constexpr std::string_view ANIMATION_HINTS = "animationHints";
constexpr std::string_view ANIMATION_HINTS_PARENT = "animationHintsParent";
constexpr std::string_view COMPLETION_ORDER = "completionOrder";
constexpr std::string_view CREATED = "created";
constexpr std::string_view GENDER = "gender";
constexpr std::string_view HINTS_ASSIGNMENT = "hintsAssignment";
constexpr std::string_view HINTS_QUIZ = "hintsQuiz";
constexpr std::string_view LESSONS_PER_DAY = "lessonsPerDay";
constexpr std::string_view LESSONS_STARTED = "lessonsStarted";
constexpr std::string_view MSG_ALLOWED = "msgAllowed";
constexpr std::string_view PARENT_CHANGE_DATE = "parentchangedate";
constexpr std::string_view PARENT_CHANGE_ITEMS = "parentchangeitems";
constexpr std::string_view SCRATCHPAD_ALLOW = "scratchPadAllow";
constexpr std::string_view SCRATCHPAD = "scratchpad";
constexpr std::string_view SECOND_CHANCE_ASSIGNMENT = "secondChanceAssignment";
constexpr std::string_view SECOND_CHANCE_QUIZ = "secondChanceQuiz";
constexpr std::string_view SOUND_HINTS = "soundHints";
constexpr std::string_view STICKERS_DISABLED = "stickersDisabled";
constexpr std::string_view STICKERS_NEW = "stickersNew";
constexpr std::string_view STICKERS_OFF = "stickersOff";
constexpr std::string_view WALLPAPER = "wallpaper";
constexpr std::string_view WALLPAPER_COLOR = "wallpaperColor";
constexpr std::string_view WALLPAPER_EXT = "wallpaperExt";
constexpr std::string_view WALLPAPERS_NEW = "wallpapersNew";
constexpr std::string_view WP_ALLOWED = "wpAllowed";

constexpr int DEFAULT_WALLPAPER_COLOR = 16777175; // 0xFFFFD7
// Sizes the default list only; a stored list of another length is taken as it is.
constexpr int SOUND_HINT_COUNT = 10;

// The date comes from today() because lessonsLimited and setLessonStarted compare it with today()
// character by character.
Json lessonsStartedToday(int amount) { return Json{{"date", UserPreference::today()}, {"amount", amount}}; }

// A fresh set of the 25 keys with their defaults; created and lessonsStarted are stamped now.
Json defaults()
{
    // A key must be listed here to be usable: the Json constructor ignores keys that are not in
    // this set, and valueAt throws for a key that is absent.
    Json d = Json::object();
    d[std::string(ANIMATION_HINTS)] = true;
    d[std::string(ANIMATION_HINTS_PARENT)] = true;
    d[std::string(COMPLETION_ORDER)] = false;
    d[std::string(CREATED)] = QVString::dateAndTimeStampString();
    d[std::string(GENDER)] = std::string(Gender::NEUTRAL);
    d[std::string(HINTS_ASSIGNMENT)] = true;
    d[std::string(HINTS_QUIZ)] = true;
    // Zero or less means no daily limit, see lessonsLimited.
    d[std::string(LESSONS_PER_DAY)] = -1;
    d[std::string(LESSONS_STARTED)] = lessonsStartedToday(0);
    d[std::string(MSG_ALLOWED)] = std::string(UserPreference::MESSAGES_ALLOW[0]);
    d[std::string(PARENT_CHANGE_DATE)] = 0;
    d[std::string(PARENT_CHANGE_ITEMS)] = "";
    d[std::string(SCRATCHPAD_ALLOW)] = true;
    d[std::string(SCRATCHPAD)] = Json{{"colorValue", 0}, {"lineThickness", 2}, {"paperIndex", 0}};
    d[std::string(SECOND_CHANCE_ASSIGNMENT)] = true;
    d[std::string(SECOND_CHANCE_QUIZ)] = true;
    d[std::string(SOUND_HINTS)] = Json(std::vector<bool>(SOUND_HINT_COUNT, true));
    d[std::string(STICKERS_DISABLED)] = false;
    d[std::string(STICKERS_NEW)] = Json::array();
    d[std::string(STICKERS_OFF)] = Json::array();
    d[std::string(WALLPAPER)] = std::string(Config::DEFAULT_WALLPAPER);
    d[std::string(WALLPAPER_COLOR)] = DEFAULT_WALLPAPER_COLOR;
    d[std::string(WALLPAPER_EXT)] = std::string(Config::WALLPAPER_EXT);
    d[std::string(WALLPAPERS_NEW)] = Json::array();
    d[std::string(WP_ALLOWED)] = std::string(UserPreference::WALLPAPER_ALLOW_ALL);
    return d;
}

// The number a stored value stands for when read as a number; NaN for none.
double numberOf(const Json& v)
{
    // Strings are parsed and booleans count as 1 or 0, so a number stored in another form can
    // still be read.
    if (v.is_number())
        return v.get<double>();
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    if (v.is_string())
        return NumberText::parse(v.get_ref<const std::string&>());
    // The Json constructor drops a null at the top level, but one inside a list or object can
    // still arrive here and counts as 0.
    if (v.is_null())
        return 0;
    // Lists and objects have no number; each caller decides what NaN becomes.
    return std::nan("");
}

// Strings are true when not empty, whatever they say, so "0" and "false" both read as true. Lists
// and objects are true even when empty; null, 0 and NaN are false.
bool truthOf(const Json& v)
{
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number()) {
        double d = v.get<double>();
        return d != 0 && !std::isnan(d);
    }
    if (v.is_string())
        return !v.get_ref<const std::string&>().empty();
    return !v.is_null();
}

bool isBlank(const std::string& text)
{
    // Empty text counts as blank, since all_of holds for an empty range. The unsigned char
    // parameter matters: isspace is undefined for negative values, which bytes above 127 would
    // give where char is signed.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The start date as the preferences write days; absent, empty and "0" mean today.
std::optional<std::string> startDay(const std::optional<std::string>& startDate)
{
    // "0" is caught before parsing because it stands for no date here, not for a day.
    if (!startDate || startDate->empty() || *startDate == "0")
        return UserPreference::today();
    // The date is parsed and written again so that the same day in another notation becomes equal
    // to the text of today(). An unreadable date gives nullopt, which equals no day.
    double date = QVUtils::parseDate(*startDate);
    if (std::isnan(date))
        return std::nullopt;
    return QVUtils::formatData(date, "m/d/y");
}

} // namespace

UserPreference::UserPreference() : _data(std::make_unique<Json>(defaults())) {}

// Starts from the full defaults and then replaces single keys, so a stored object from which some
// keys are absent still yields a complete record.
UserPreference::UserPreference(const Json& object) : UserPreference()
{
    // Valid JSON that is no object, such as 5 or a list, leaves the plain defaults.
    if (!object.is_object())
        return;
    // Null values and unknown keys are skipped, so an unknown key is gone once the record is
    // written back. The overlay is one level deep: a stored scratchpad of {"lineThickness": 5}
    // replaces the default object entirely, and colorValue and paperIndex are then absent from it.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().is_null() || !_data->contains(it.key()))
            continue;
        (*_data)[it.key()] = it.value();
    }
}

// Copies the JSON itself, so a change to one record does not show in the other.
UserPreference::UserPreference(const UserPreference& other) : _data(std::make_unique<Json>(*other._data)) {}

UserPreference& UserPreference::operator=(const UserPreference& other)
{
    if (this != &other)
        *_data = *other._data;
    return *this;
}

// Defined here, where Json is a complete type, as unique_ptr needs in order to delete it.
UserPreference::~UserPreference() = default;

// Never fails towards the caller: absent, blank or unparseable text gives a record of defaults.
UserPreference UserPreference::fromURLEncodedJSON(const std::optional<std::string>& text)
{
    if (!text || isBlank(*text))
        return UserPreference();
    // Escaped text starts with the escaped "{"; plain JSON may hold "7B" in a value.
    std::string plain = QVString::conditionalDecode(*text);
    Json parsed = platform::parseJson(plain);
    if (parsed.is_discarded()) {
        // Logs only the size, so the student's preferences do not end up in the log.
        Debug::msg("UserPreference> preferences that do not parse within the JSON bounds are refused ("
                   + std::to_string(plain.size()) + " bytes); the defaults hold");
        return UserPreference();
    }
    return UserPreference(parsed);
}

// Writes all keys, including those that were filled from the defaults.
std::string UserPreference::getJSON() const { return _data->dump(); }

std::string UserPreference::getEncodedJSON() const { return QVString::escape(getJSON()); }

std::string UserPreference::today() { return QVUtils::formatData(TimeStamp::now(), "m/d/y"); }

// ---- Reading and writing single keys

bool UserPreference::boolAt(std::string_view key) const { return truthOf(valueAt(key)); }

// A limit stored as "3" reads as 3, and true reads as 1.
int UserPreference::intAt(std::string_view key) const { return NumberText::toInt32(numberOf(valueAt(key))); }

// A value with no number reads as 0, so callers never receive NaN.
double UserPreference::realAt(std::string_view key) const
{
    double d = numberOf(valueAt(key));
    return std::isnan(d) ? 0 : d;
}

// Converts whatever is stored: booleans become words, null becomes empty text, and a list or
// object becomes its JSON text.
std::string UserPreference::textAt(std::string_view key) const
{
    const Json& v = valueAt(key);
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_boolean())
        return v.get<bool>() ? "true" : "false";
    if (v.is_number())
        return NumberText::format(v.get<double>());
    if (v.is_null())
        return {};
    return v.dump();
}

// A value that is no list gives an empty result. In a list no entry is dropped, so the result has
// as many entries as the stored list; a null entry becomes 0.
std::vector<int> UserPreference::intsAt(std::string_view key) const
{
    std::vector<int> out;
    const Json& v = valueAt(key);
    if (!v.is_array())
        return out;
    for (const auto& item : v)
        out.push_back(NumberText::toInt32(numberOf(item)));
    return out;
}

// Replaces the value without checking its type or range; the getters deal with odd types when they
// read.
void UserPreference::put(std::string_view key, Json value) { (*_data)[std::string(key)] = std::move(value); }

// Every key is present: the constructor fills all of them and nothing removes one.
const Json& UserPreference::valueAt(std::string_view key) const { return _data->at(std::string(key)); }

// The getters below convert on each call and leave the stored value as it is, so a setting kept as
// 1 reads as true and is still written back as 1.
bool UserPreference::animationHints() const { return boolAt(ANIMATION_HINTS); }
void UserPreference::setAnimationHints(bool value) { put(ANIMATION_HINTS, value); }
bool UserPreference::animationHintsParent() const { return boolAt(ANIMATION_HINTS_PARENT); }
void UserPreference::setAnimationHintsParent(bool value) { put(ANIMATION_HINTS_PARENT, value); }
bool UserPreference::completionOrder() const { return boolAt(COMPLETION_ORDER); }
void UserPreference::setCompletionOrder(bool value) { put(COMPLETION_ORDER, value); }
std::string UserPreference::gender() const { return textAt(GENDER); }
void UserPreference::setGender(const std::string& value) { put(GENDER, value); }
bool UserPreference::hintsAssignment() const { return boolAt(HINTS_ASSIGNMENT); }
void UserPreference::setHintsAssignment(bool value) { put(HINTS_ASSIGNMENT, value); }
bool UserPreference::hintsQuiz() const { return boolAt(HINTS_QUIZ); }
void UserPreference::setHintsQuiz(bool value) { put(HINTS_QUIZ, value); }
int UserPreference::lessonsPerDay() const { return intAt(LESSONS_PER_DAY); }
void UserPreference::setLessonsPerDay(int value) { put(LESSONS_PER_DAY, value); }
std::string UserPreference::messagesAllowed() const { return textAt(MSG_ALLOWED); }
void UserPreference::setMessagesAllowed(const std::string& value) { put(MSG_ALLOWED, value); }
double UserPreference::parentchangedate() const { return realAt(PARENT_CHANGE_DATE); }
void UserPreference::setParentchangedate(double value) { put(PARENT_CHANGE_DATE, value); }
std::string UserPreference::parentchangeitems() const { return textAt(PARENT_CHANGE_ITEMS); }
void UserPreference::setParentchangeitems(const std::string& value) { put(PARENT_CHANGE_ITEMS, value); }
bool UserPreference::scratchPadAllow() const { return boolAt(SCRATCHPAD_ALLOW); }
void UserPreference::setScratchPadAllow(bool value) { put(SCRATCHPAD_ALLOW, value); }
Json UserPreference::scratchpad() const { return valueAt(SCRATCHPAD); }
// A null put here is written out as null, and reading that text back restores the default
// scratchpad, because the Json constructor skips nulls.
void UserPreference::setScratchpad(const Json& value) { put(SCRATCHPAD, value); }
bool UserPreference::secondChanceAssignment() const { return boolAt(SECOND_CHANCE_ASSIGNMENT); }
void UserPreference::setSecondChanceAssignment(bool value) { put(SECOND_CHANCE_ASSIGNMENT, value); }
bool UserPreference::secondChanceQuiz() const { return boolAt(SECOND_CHANCE_QUIZ); }
void UserPreference::setSecondChanceQuiz(bool value) { put(SECOND_CHANCE_QUIZ, value); }
bool UserPreference::stickersDisabled() const { return boolAt(STICKERS_DISABLED); }
void UserPreference::setStickersDisabled(bool value) { put(STICKERS_DISABLED, value); }
std::string UserPreference::wallpaper() const { return textAt(WALLPAPER); }
void UserPreference::setWallpaper(const std::string& value) { put(WALLPAPER, value); }
int UserPreference::wallpaperColor() const { return intAt(WALLPAPER_COLOR); }
void UserPreference::setWallpaperColor(int value) { put(WALLPAPER_COLOR, value); }
std::string UserPreference::wallpaperExt() const { return textAt(WALLPAPER_EXT); }
void UserPreference::setWallpaperExt(const std::string& value) { put(WALLPAPER_EXT, value); }
std::string UserPreference::wallpapersAllowed() const { return textAt(WP_ALLOWED); }
void UserPreference::setWallpapersAllowed(const std::string& value) { put(WP_ALLOWED, value); }

// The length follows the stored list and is 0 when the value is no list, so check the size before
// indexing.
std::vector<bool> UserPreference::soundHints() const
{
    std::vector<bool> out;
    const Json& v = valueAt(SOUND_HINTS);
    if (v.is_array())
        for (const auto& item : v)
            out.push_back(truthOf(item));
    return out;
}

void UserPreference::setSoundHints(const std::vector<bool>& value) { put(SOUND_HINTS, Json(value)); }

// ---- Lists of stickers and wallpapers

std::vector<int> UserPreference::stickersOff() const { return intsAt(STICKERS_OFF); }

void UserPreference::setStickersOff(const std::vector<int>& ids) { put(STICKERS_OFF, Json(ids)); }

void UserPreference::stickerOff(int id)
{
    // stickersOff returns a converted copy, so the changed list has to be put back with
    // setStickersOff. An id already listed changes nothing.
    std::vector<int> ids = stickersOff();
    if (std::find(ids.begin(), ids.end(), id) != ids.end())
        return;
    ids.push_back(id);
    setStickersOff(ids);
}

// The reverse of stickerOff: with 3 and 8 listed, stickerOn(3) leaves 8, and an id not listed
// changes nothing. It erases one entry, which is enough because stickerOff adds an id only once.
void UserPreference::stickerOn(int id)
{
    std::vector<int> ids = stickersOff();
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end())
        return;
    ids.erase(it);
    setStickersOff(ids);
}

std::vector<int> UserPreference::stickersNew() const { return intsAt(STICKERS_NEW); }
void UserPreference::resetStickersNew() { put(STICKERS_NEW, Json::array()); }
std::vector<int> UserPreference::wallpapersNew() const { return intsAt(WALLPAPERS_NEW); }
// Keeps names as text where wallpapersNew would turn them into numbers. Integers become text and
// other entries are skipped: ["a", 7, 2.5, null] gives "a" and "7".
std::vector<std::string> UserPreference::wallpapersNewEntries() const
{
    std::vector<std::string> out;
    const Json& v = valueAt(WALLPAPERS_NEW);
    if (!v.is_array())
        return out;
    for (const auto& item : v) {
        if (item.is_string())
            out.push_back(item.get<std::string>());
        else if (item.is_number_integer())
            out.push_back(std::to_string(item.get<long long>()));
    }
    return out;
}
void UserPreference::resetWallpapersNew() { put(WALLPAPERS_NEW, Json::array()); }

// ---- Daily lesson count

bool UserPreference::lessonsLimited() const
{
    const Json& started = valueAt(LESSONS_STARTED);
    int perDay = lessonsPerDay();
    // The default of -1 ends here, so a record without a set limit is never limited.
    if (perDay <= 0 || !started.is_object())
        return false;
    auto date = started.find("date");
    auto amount = started.find("amount");
    // A count from another day does not limit today, so nothing has to reset it at midnight. The
    // type is tested before get_ref, which throws on a value that is no string.
    if (date == started.end() || !date->is_string() || date->get_ref<const std::string&>() != today())
        return false;
    // Reaching the limit is enough: with lessonsPerDay 2, an amount of 1 is not limited and 2 is.
    // A record without an amount is not limited.
    return amount != started.end() && NumberText::toInt32(numberOf(*amount)) >= perDay;
}

// The lesson itself is not looked at, so every call counts as one start, even for the same lesson.
void UserPreference::setLessonStarted(const LessonInfo&, const std::optional<std::string>& startDate)
{
    const std::string now = today();
    std::optional<std::string> day = startDay(startDate);
    // A reference into the stored object, so the edits below change the record directly, without
    // put.
    Json& started = (*_data)[std::string(LESSONS_STARTED)];
    if (!started.is_object())
        started = lessonsStartedToday(0);
    auto date = started.find("date");
    // A missing or unusable date is taken as today, which keeps the amount beside it. It also
    // guarantees that the get_ref below finds a string.
    if (date == started.end() || !date->is_string() || date->get_ref<const std::string&>().empty())
        started["date"] = now;
    // The count goes up only when both the lesson's start day and the recorded day are today: an
    // amount of 2 recorded today becomes 3.
    if (day == now && started["date"].get_ref<const std::string&>() == now) {
        int amount = started.contains("amount") ? NumberText::toInt32(numberOf(started["amount"])) : 0;
        started["amount"] = amount + 1;
    } else {
        // Otherwise a new record replaces the old one: an amount of 5 recorded yesterday becomes 1
        // under today's date.
        started = lessonsStartedToday(1);
    }
}

} // namespace qv
