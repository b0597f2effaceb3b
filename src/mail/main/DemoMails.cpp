/*
 * Makes random sample messages as JSON in the raw form that a mail host supplies. generate() draws
 * a kind for each message and fills in only the fields that belong to that kind, taking texts from
 * the fixed lists below through pick() and body(). Ids are fixed by position, while the rest is
 * drawn anew on each call, so two calls with the same count differ in content. Dates are drawn
 * independently of the ids, so the list is not in date order.
 */
#include "mail/main/DemoMails.h"

#include <array>
#include <string_view>

#include "components/AwardCertificate.h"
#include "constants/CourseName.h"
#include "mail/vo/MessageEntity.h"
#include "utils/QVUtils.h"

namespace qv::mail {

namespace {

constexpr std::array<std::string_view, 20> FIRST_NAMES = {
    "Ann",   "Bela",  "Caro",  "Dario", "Edda",  "Finn",  "Greta", "Hugo",  "Ines",  "Jonas",
    "Kira",  "Lev",   "Mona",  "Nils",  "Olga",  "Pavel", "Queta", "Rafe",  "Sina",  "Timo"};
constexpr std::string_view FULL_NAME = "Sam Sample";
// The last two are much longer than the others, so a list row or popup also meets a subject that
// may not fit.
constexpr std::array<std::string_view, 11> SUBJECTS = {
    "Hello",       "Homework",   "Good work",   "Next lesson", "Question",
    "Reminder",    "Well done",  "Quiz day",    "Practice",
    "Keep going keep going keep going keep going keep going",
    "See you see you see you see you see you"};
constexpr std::string_view PARAGRAPH_A =
    "This is a sample message made on this device to show how the mailbox looks. It is not from a real person.";
constexpr std::string_view PARAGRAPH_B =
    "Sample text fills this message so that its body scrolls. Nothing here was sent to you by anyone.";
// Month first, then day, year and a 24-hour time; a new entry must keep this form, and the array's
// size must grow with it.
constexpr std::array<std::string_view, 14> DATES = {
    "01/07/2019 09:15:00", "01/28/2019 16:40:12", "02/14/2019 08:05:30", "03/03/2019 12:00:00",
    "03/21/2019 18:22:45", "04/09/2019 07:50:10", "05/05/2019 10:10:10", "05/30/2019 14:35:00",
    "06/12/2019 11:11:11", "07/04/2019 13:45:20", "08/19/2019 17:05:55", "09/23/2019 09:00:00",
    "10/20/2019 10:05:38", "12/02/2019 15:30:00"};
// The same texts as in MailStatuses, so a change there must be repeated here.
constexpr std::array<std::string_view, 3> STATUSES = {"unread", "stored", "read"};

template <size_t N>
std::string pick(const std::array<std::string_view, N>& list)
{
    // The upper bound is taken as inclusive, hence N - 1: a list of 20 is indexed 0 to 19.
    return std::string(list[static_cast<size_t>(QVUtils::randomInt(0, static_cast<int>(N) - 1))]);
}

std::string repeated(std::string_view paragraph, int times)
{
    // Blank lines go between paragraphs, not after the last: three times gives P, gap, P, gap, P,
    // and zero times gives an empty string.
    std::string out;
    for (int i = 0; i < times; ++i)
        out += (i ? "\n\n" : "") + std::string(paragraph);
    return out;
}

std::string body()
{
    // Static, so the four long texts are joined once, on the first call, and only copied
    // afterwards.
    static const std::array<std::string, 4> bodies = {repeated(PARAGRAPH_A, 3), repeated(PARAGRAPH_B, 4),
                                                      repeated(PARAGRAPH_A, 4), repeated(PARAGRAPH_B, 3)};
    return bodies[static_cast<size_t>(QVUtils::randomInt(0, 3))];
}

} // namespace

Json DemoMails::generate(int count, std::optional<std::string> status)
{
    Json mails = Json::array();
    // Counts down because each message is inserted at the front: for a count of 3, ids 2, 1 and 0
    // go in, and the array reads 0, 1, 2. A count of zero or less gives an empty array.
    for (int n = count - 1; n >= 0; --n) {
        Json m = Json::object();
        m["id"] = n;
        // Six draws for five kinds: 0 and 1 are both text messages, from a sample name and from
        // the admin sender, so text comes up about twice as often as any other kind.
        const int kind = QVUtils::randomInt(0, 5);
        m["date"] = pick(DATES);
        // A given status is used for every message as it stands, without a check against the known
        // ones.
        m["status"] = status ? *status : pick(STATUSES);
        const std::string hq = MessageEntity::ADMIN_SENDER;
        switch (kind) {
        case 0:
            m["sender"] = pick(FIRST_NAMES);
            m["subject"] = pick(SUBJECTS);
            m["body"] = body();
            m["admin"] = true;
            break;
        case 1:
            m["sender"] = hq;
            m["body"] = body();
            m["admin"] = true;
            break;
        // From here on a kind is marked by its own key, and the picture to show is named in
        // frontAsset.
        case 2:
            m["sender"] = hq;
            m["body"] = "Happy Birthday " + std::string(FULL_NAME) + "!";
            m["birthday"] = true;
            m["frontAsset"] = "birthday_dummy_card";
            break;
        // The only kind with a back picture; it carries no body.
        case 3:
            m["sender"] = hq;
            m["postcard"] = true;
            m["frontAsset"] = "postcard_dummy_card_front";
            m["backAsset"] = "postcard_dummy_card_back";
            break;
        // The braces are needed: without them the jump to default would cross the initialisation
        // of award, which C++ forbids.
        case 4: {
            m["sender"] = hq;
            m["body"] = std::string(FULL_NAME);
            Json award = Json::object();
            // Drawn separately from the message's own date, so the two usually differ.
            award["date"] = pick(DATES);
            award["firstName"] = pick(FIRST_NAMES);
            award["lastName"] = pick(FIRST_NAMES);
            // Indexes 0 to 9 are used, so BY_NUMBER must keep at least ten entries.
            award["course"] = std::string(CourseName::BY_NUMBER[static_cast<size_t>(QVUtils::randomInt(0, 9))]);
            award["chapter"] = QVUtils::randomInt(1, 40);
            award["signature"] = std::string(AwardCertificate::DEFAULT_SIGNATURE);
            award["isChapter"] = QVUtils::randomBoolean();
            m["award"] = std::move(award);
            m["frontAsset"] = "award_dummy_card";
            break;
        }
        // Reached by a draw of 5, the thank-you card.
        default:
            m["sender"] = hq;
            m["thank"] = true;
            m["frontAsset"] = "thank_dummy_card";
            break;
        }
        mails.insert(mails.begin(), std::move(m));
    }
    return Json{{"mails", std::move(mails)}};
}

} // namespace qv::mail
