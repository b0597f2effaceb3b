/*
 * Turns one raw JSON message into a record whose gaps are filled with defaults. The constructor
 * reads a private copy of the message through small lenient helpers, settles the kind, the subject
 * and the other texts, and writes the results back into that copy, so data() shows the defaults
 * too. Later status changes pass through updateStatus, which keeps the copy and the attached row
 * in step. The row is set from outside and let go in dispose.
 */
#include "mail/vo/MessageEntity.h"

#include <cmath>
#include <limits>

#include "mail/constants/MailStatuses.h"
#include "mail/ui/interfaces/IMailItem.h"
#include "platform/display/Container.h"
#include "utils/QVUtils.h"

namespace qv::mail {

namespace {

// A null value counts as absent, so the defaults apply to both alike.
bool missing(const Json& raw, const char* key)
{
    auto it = raw.find(key);
    return it == raw.end() || it->is_null();
}

std::string text(const Json& raw, const char* key)
{
    if (missing(raw, key))
        return {};
    const Json& v = raw.at(key);
    if (v.is_string())
        return v.get<std::string>();
    return v.dump();
}

bool flag(const Json& raw, const char* key)
{
    if (missing(raw, key))
        return false;
    const Json& v = raw.at(key);
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number())
        return v.get<double>() != 0;
    // Only booleans and numbers can set a flag; the text "true" gives false.
    return false;
}

// A number, or a text that reads whole as one; 0 otherwise.
int32_t idOf(const Json& raw)
{
    if (missing(raw, "id"))
        return 0;
    const Json& v = raw.at("id");
    double d = std::numeric_limits<double>::quiet_NaN();
    if (v.is_number()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        try {
            size_t used = 0;
            d = std::stod(s, &used);
            // stod stops at the first character it can't use: "12abc" reads as 12 but uses 2 of 5
            // characters, so it is refused. "12.9" is used whole and later cut to 12.
            if (used != s.size())
                d = std::numeric_limits<double>::quiet_NaN();
        } catch (...) {
        }
    }
    // Checked before the cast, because converting a double outside the int32_t range is undefined.
    // A text that did not parse is still NaN here and gives 0.
    if (!std::isfinite(d) || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(std::trunc(d));
}

// Keeps the part before the first space and cuts a four-digit year to its last two digits:
// "01/16/2020 10:00:00" becomes "01/16/2020", then "01/16/20".
std::string shortDate(const std::string& date)
{
    std::string day = date.substr(0, date.find(' '));
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t at = day.find('/', from);
        parts.push_back(day.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    if (parts.size() >= 3)
        parts[2] = parts[2].size() > 2 ? parts[2].substr(2, 2) : std::string();
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? "/" : "") + parts[i];
    return out;
}

} // namespace

MessageEntity::MessageEntity(const Json& raw, bool headquarters)
    : _data(raw.is_object() ? QVUtils::cloneObject(raw) : Json::object()), _headquarters(headquarters)
{
    // The kind flags come first because kind() reads them to choose the default subject below.
    _birthday = flag(_data, "birthday");
    _thank = flag(_data, "thank");
    _postcard = flag(_data, "postcard");
    // Only an object counts as an award, so getAwardData can search it without checking again.
    _award = !missing(_data, "award") && _data.at("award").is_object();
    // The marking comes from the host's word on the source, never from the message.
    _admin = headquarters;
    _subject = text(_data, "subject");
    if (_subject.empty()) {
        switch (kind()) {
        case Kind::Birthday: _subject = BIRTHDAY_SUBJECT; break;
        case Kind::Thank: _subject = THANK_SUBJECT; break;
        case Kind::Award: _subject = AWARD_SUBJECT; break;
        case Kind::Postcard: _subject = POSTCARD_SUBJECT; break;
        case Kind::Text:
            if (_admin)
                _subject = ADMIN_SUBJECT;
            break;
        }
    }
    _id = idOf(_data);
    _date = text(_data, "date");
    if (_date.empty())
        _date = DEFAULT_DATE;
    _status = text(_data, "status");
    if (_status.empty())
        _status = MailStatuses::UNREAD;
    _sender = text(_data, "sender");
    if (_sender.empty())
        _sender = headquarters ? ADMIN_SENDER : UNKNOWN_SENDER;
    // Runs after the kind defaults, so just a plain text message not from headquarters gets the
    // dash.
    if (_subject.empty())
        _subject = "-";
    _givenBody = text(_data, "body");
    _body = _givenBody.empty() ? "-" : _givenBody;
    _frontAsset = text(_data, "frontAsset");
    _frontPath = text(_data, "frontPath");
    _backAsset = text(_data, "backAsset");
    _backPath = text(_data, "backPath");
    _data["id"] = _id;
    _data["date"] = _date;
    _data["status"] = _status;
    _data["sender"] = _sender;
    _data["subject"] = _subject;
    _data["body"] = _body;
    _data["admin"] = _admin;
    _dateShort = shortDate(_date);
    const double parsed = QVUtils::parseDate(_date);
    // Every record needs a comparable sort value: an unreadable date sorts as 0.
    _dateInt = std::isfinite(parsed) ? parsed : 0;
}

MessageEntity::Kind MessageEntity::kind() const
{
    if (_birthday)
        return Kind::Birthday;
    if (_thank)
        return Kind::Thank;
    if (_award)
        return Kind::Award;
    if (_postcard)
        return Kind::Postcard;
    return Kind::Text;
}

Json MessageEntity::getAwardData(const std::string& key) const
{
    if (!_award)
        return nullptr;
    const Json& award = _data.at("award");
    // An absent field gives null, unlike an unknown key, which gives an empty text.
    auto field = [&](const char* name) -> Json {
        auto it = award.find(name);
        return it == award.end() ? Json() : *it;
    };
    if (key == AWARD_DATE)
        return field("date");
    if (key == AWARD_FIRST_NAME)
        return field("firstName");
    if (key == AWARD_LAST_NAME)
        return field("lastName");
    if (key == AWARD_COURSE)
        return field("course");
    if (key == AWARD_CHAPTER)
        return field("chapter");
    if (key == AWARD_SIGNATURE)
        return field("signature");
    if (key == AWARD_IS_CHAPTER) {
        Json v = field("isChapter");
        return v.is_boolean() ? v : Json(false);
    }
    return "";
}

void MessageEntity::setRead()
{
    _status = MailStatuses::READ;
    updateStatus();
}

void MessageEntity::setStored()
{
    _status = MailStatuses::STORED;
    updateStatus();
}

// The earlier status is not remembered: an unread message that is stored and restored comes back
// as read.
void MessageEntity::setRestored()
{
    _status = MailStatuses::READ;
    updateStatus();
}

void MessageEntity::updateStatus()
{
    _data["status"] = _status;
    if (_row)
        _row->updateStatus(_status);
}

void MessageEntity::dispose()
{
    // The row is taken off its parent before the record lets go of it; item keeps it alive during
    // the removal.
    if (auto item = std::dynamic_pointer_cast<platform::DisplayItem>(_row))
        if (auto* parent = item->parent())
            parent->removeChild(item.get());
    _row.reset();
    _index = -1;
    x = y = 0;
}

// The copy is built from _data, so it carries the current status, but it has no row, index -1 and
// an empty slot.
std::shared_ptr<MessageEntity> MessageEntity::clone() const
{
    return std::make_shared<MessageEntity>(_data, _headquarters);
}

} // namespace qv::mail
