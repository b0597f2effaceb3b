#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/codec/Json.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv::mail {

class IMailItem;

// One message of the mailbox: its own copy of the raw message with every
// default applied, the short date, and the list's layout data (slot, index,
// the row that shows it).
class MessageEntity {
public:
    static constexpr const char* AWARD_DATE = "adt";
    static constexpr const char* AWARD_FIRST_NAME = "afn";
    static constexpr const char* AWARD_LAST_NAME = "aln";
    static constexpr const char* AWARD_COURSE = "acs";
    static constexpr const char* AWARD_CHAPTER = "ach";
    static constexpr const char* AWARD_SIGNATURE = "asg";
    static constexpr const char* AWARD_IS_CHAPTER = "aic";

    static constexpr const char* ADMIN_SENDER = "QV headquarters";
    static constexpr const char* BIRTHDAY_SUBJECT = "Happy Birthday!";
    static constexpr const char* THANK_SUBJECT = "Thank You!";
    static constexpr const char* AWARD_SUBJECT = "You got an Award!";
    static constexpr const char* POSTCARD_SUBJECT = "You got a Postcard!";
    static constexpr const char* ADMIN_SUBJECT = "from QV headquarters";
    static constexpr const char* DEFAULT_DATE = "01/16/2020 10:00:00";
    // The sender of a message without one whose source is not headquarters.
    static constexpr const char* UNKNOWN_SENDER = "-";

    // The one kind of a message with several kind flags, for its subject and
    // its popup alike: birthday, then thank-you, award, postcard; else text.
    enum class Kind { Text, Birthday, Thank, Award, Postcard };

    // headquarters: the host vouches for the input's source; only then is the
    // message marked as sent by headquarters and an empty sender taken as it.
    explicit MessageEntity(const Json& raw, bool headquarters = false);

    int32_t id() const { return _id; }
    double dateInt() const { return _dateInt; }
    const std::string& dateString() const { return _date; }
    const std::string& dateStringShort() const { return _dateShort; }
    const std::string& sender() const { return _sender; }
    const std::string& subject() const { return _subject; }
    const std::string& body() const { return _body; }
    // The body as the message gave it ("" when it had none).
    const std::string& givenBody() const { return _givenBody; }
    const std::string& status() const { return _status; }
    // Each field in its own type; null without an award; "" for an unknown key.
    Json getAwardData(const std::string& key) const;
    const std::string& frontAsset() const { return _frontAsset; }
    const std::string& frontPath() const { return _frontPath; }
    const std::string& backAsset() const { return _backAsset; }
    const std::string& backPath() const { return _backPath; }
    bool isAdmin() const { return _admin; }
    bool isAward() const { return _award; }
    bool isBirthday() const { return _birthday; }
    bool isThank() const { return _thank; }
    bool isPostcard() const { return _postcard; }
    Kind kind() const;

    // List slot.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    void setPos(int px, int py) { x = px, y = py; }
    void setSize(int w, int h) { width = w, height = h; }
    void setIndex(int index) { _index = index; }
    int getIndex() const { return _index; }
    void setMovie(std::shared_ptr<IMailItem> row) { _row = std::move(row); }
    const std::shared_ptr<IMailItem>& getMovie() const { return _row; }

    void setRead();
    void setStored();
    void setRestored();
    void updateStatus();

    void dispose();
    std::shared_ptr<MessageEntity> clone() const;
    const Json& data() const { return _data; }

private:
    Json _data;
    bool _headquarters = false;
    int32_t _id = 0;
    std::string _date;
    std::string _dateShort;
    double _dateInt = 0;
    std::string _status;
    std::string _sender;
    std::string _subject;
    std::string _body;
    std::string _givenBody;
    std::string _frontAsset, _frontPath, _backAsset, _backPath;
    bool _admin = false, _award = false, _birthday = false, _thank = false, _postcard = false;
    int _index = -1;
    std::shared_ptr<IMailItem> _row;
};

} // namespace qv::mail
