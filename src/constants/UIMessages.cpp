/*
 * Composes user-visible text at run time: joined texts from a table filled once, error codes from
 * a pattern, and small wording choices such as pronouns, possessives and name lists. Two kinds of
 * replacement do the filling: replaceFirst() is case-sensitive and stops after one match, while
 * the GlobalPattern overload of replace() ignores case and covers the whole text.
 */
#include "constants/UIMessages.h"

#include <array>
#include <cctype>
#include <random>

#include "constants/Config.h"

namespace qv {

namespace {

std::vector<std::string> composeJoinedTexts()
{
    const std::string product = Config::PRODUCT_NAME;
    const std::string maxOffline = std::to_string(Config::MAX_OFFLINE_LESSONS);
    const std::string phone(UIMessages::CUSTOMER_SERVICE_NUMBER);
    const std::string email(UIMessages::CUSTOMER_SERVICE_EMAIL);
    const std::string website(UIMessages::MAKER_WEB_SITE);
    // The included file supplies the initializer that completes this expression, so the locals
    // above are in scope for it.
    return std::vector<std::string>
#include "constants/UIMessagesJoined.inc"
        ;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is needed because toupper() is undefined for negative char values.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A missing token leaves the text unchanged.
std::string replaceFirst(std::string text, std::string_view token, std::string_view with)
{
    size_t at = text.find(token);
    if (at != std::string::npos)
        text.replace(at, token.size(), with);
    return text;
}

} // namespace

const std::string& UIMessages::joinedText(int index)
{
    // Composed once, from the course constants as they stand at first use.
    static const std::vector<std::string> texts = composeJoinedTexts();
    // at() throws for an index outside the table; a negative one becomes a huge size_t and throws
    // too.
    return texts.at(static_cast<size_t>(index));
}

// Category "a", id 5 and extras "1" and "b" give "Code-A5_1_B": category and extras are
// upper-cased, and underscores join the extras.
std::string UIMessages::getErrorCode(std::string_view category, int id, const std::vector<std::string>& extras)
{
    if (category.empty())
        return "";
    std::string code(extras.empty() ? ERROR_PATTERN : ERROR_PATTERN_EXTRA);
    // Upper-casing also keeps a category from matching the lower-case placeholders filled after
    // it.
    code = replaceFirst(code, "{category}", upper(category));
    code = replaceFirst(code, "{id}", id >= 0 ? std::to_string(id) : "");
    if (!extras.empty()) {
        std::string joined;
        for (size_t i = 0; i < extras.size(); ++i)
            joined += (i ? "_" : "") + extras[i];
        code = replaceFirst(code, "{extra}", upper(joined));
    }
    return code;
}

std::string UIMessages::getErrorCode(std::string_view category, int id, std::initializer_list<std::string_view> extras)
{
    std::vector<std::string> list;
    for (auto e : extras)
        list.emplace_back(e);
    return getErrorCode(category, id, list);
}

std::string_view UIMessages::getSecondChanceText()
{
    static constexpr std::array<std::string_view, 5> TEXT_SECOND_CHANCES = {
        TEXT_SECOND_CHANCE_0, TEXT_SECOND_CHANCE_1, TEXT_SECOND_CHANCE_2, TEXT_SECOND_CHANCE_3,
        TEXT_SECOND_CHANCE_4};
    // Seeded once and kept between calls, so each call continues the same random sequence.
    static std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive, hence size() - 1.
    std::uniform_int_distribution<size_t> pick(0, TEXT_SECOND_CHANCES.size() - 1);
    return TEXT_SECOND_CHANCES[pick(generator)];
}

std::string_view UIMessages::getCompleteLessonOption(int index)
{
    switch (index) {
    case 0:
        return "Go to the next lesson";
    case 1:
        return "Check your gradebook";
    case 2:
        return "Log out for the day";
    default:
        return "";
    }
}

// The default argument -1, like any unknown code, gets the combined wording.
std::string_view UIMessages::getSexLabel(int code)
{
    switch (code) {
    case 0:
        return "their";
    case 1:
        return "his";
    case 2:
        return "her";
    default:
        return "his/her/their";
    }
}

std::string_view UIMessages::getSexLabelThem(int code)
{
    switch (code) {
    case 0:
        return "them";
    case 1:
        return "him";
    case 2:
        return "her";
    default:
        return "his/her/them";
    }
}

std::string_view UIMessages::getSexLabelThey(int code)
{
    switch (code) {
    case 0:
        return "they";
    case 1:
        return "he";
    case 2:
        return "she";
    default:
        return "he/she/they";
    }
}

// "James" gives "James'", "Ann" gives "Ann's", and an empty name gives just "'s".
std::string UIMessages::possessiveName(std::string_view name)
{
    bool endsInS = !name.empty() && (name.back() == 's' || name.back() == 'S');
    return std::string(name) + (endsInS ? "'" : "'s");
}

std::string UIMessages::getStudentNamesString(const std::vector<std::string>& names, std::string_view separator,
                                              std::string_view lastSeparator)
{
    if (names.empty())
        return "";
    if (names.size() == 1)
        return names.front();
    std::string out;
    // Stops before the last name, which follows lastSeparator instead. With two names the loop
    // adds only the first, so separator is not used.
    for (size_t i = 0; i + 1 < names.size(); ++i)
        out += (i ? std::string(separator) : std::string()) + names[i];
    return out + std::string(lastSeparator) + names.back();
}

std::string UIMessages::replace(std::string_view text, std::string_view placeholder, std::string_view with)
{
    return replaceFirst(std::string(text), placeholder, with);
}

std::string UIMessages::replace(std::string_view text, GlobalPattern pattern, std::string_view with)
{
    // An empty token would match without moving forward, and the loop below would never end.
    if (pattern.token.empty())
        return std::string(text);
    const std::string needle = upper(pattern.token);
    // Upper-casing works byte for byte, so positions found in haystack are valid in text, whose
    // own case is kept in the output.
    const std::string haystack = upper(text);
    std::string out;
    size_t from = 0;
    // For "{student} and {STUDENT}" with "Ann", matches are at 0 and 14; from moves to 9, then 23,
    // and the result is "Ann and Ann".
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, from)) {
        out.append(text.substr(from, at - from));
        out.append(with);
        // Searching resumes after the match in the source, so a placeholder inside the inserted
        // text is not expanded.
        from = at + needle.size();
    }
    out.append(text.substr(from));
    return out;
}

} // namespace qv
