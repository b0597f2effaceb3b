#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "constants/JoinedText.h"

namespace qv {

// The user-visible texts composed in code, and the error-code builder. Plain
// texts are constants; texts that join the product name or the contact
// settings are composed on first use, after start-up has set the course.
// Placeholders in braces are filled by the code that shows a text.
class UIMessages {
    static const std::string& joinedText(int index);

public:
    UIMessages() = delete;

    // Contact settings of the build.
    static constexpr std::string_view CUSTOMER_SERVICE_NUMBER = "1-800-555-0142";
    static constexpr std::string_view CUSTOMER_SERVICE_EMAIL = "support@orvessa.example";
    static constexpr std::string_view MAKER_WEB_SITE = "www.orvessa.example";

    static constexpr std::string_view ERROR_PATTERN = "Code-{category}{id}";
    static constexpr std::string_view ERROR_PATTERN_EXTRA = "Code-{category}{id}_{extra}";

    // Patterns that match every occurrence of their placeholder, ignoring case.
    struct GlobalPattern {
        std::string_view token;
    };
    static constexpr GlobalPattern FIELD_STUDENT_GLOBAL{"{STUDENT}"};
    static constexpr GlobalPattern FIELD_NICKNAME_GLOBAL{"{NICKNAME}"};

#include "constants/UIMessagesTexts.inc"

    // "Code-" + category + id [+ "_" + extras]; "" without a category; a negative id is left out.
    static std::string getErrorCode(std::string_view category, int id, const std::vector<std::string>& extras = {});
    static std::string getErrorCode(std::string_view category, int id, std::initializer_list<std::string_view> extras);
    // Extras of any kind, each in its text form: getErrorCode("a", 5, 1) gives "Code-A5_1".
    template <typename... Extras>
        requires(sizeof...(Extras) > 0)
    static std::string getErrorCode(std::string_view category, int id, const Extras&... extras)
    {
        return getErrorCode(category, id, std::vector<std::string>{extraText(extras)...});
    }

    // One of the five second-chance texts, at random.
    static std::string_view getSecondChanceText();
    static std::string_view getCompleteLessonOption(int index);

    // Pronouns by the integer genders of Gender.
    static std::string_view getSexLabel(int code = -1);
    static std::string_view getSexLabelThem(int code = -1);
    static std::string_view getSexLabelThey(int code = -1);

    // The name + "'" after a final s or S, else + "'s".
    static std::string possessiveName(std::string_view name);
    // "Ann, Ben and Cal"; callers pass at least one name.
    static std::string getStudentNamesString(const std::vector<std::string>& names, std::string_view separator,
                                             std::string_view lastSeparator);

    // Plain replacement: the first occurrence only.
    static std::string replace(std::string_view text, std::string_view placeholder, std::string_view with);
    // Global pattern: every occurrence, ignoring case.
    static std::string replace(std::string_view text, GlobalPattern pattern, std::string_view with);

private:
    template <typename T>
    static std::string extraText(const T& value)
    {
        if constexpr (std::is_arithmetic_v<T>)
            return std::to_string(value);
        else
            return std::string(value);
    }

    static constexpr std::string_view TELEPHONE_PREFIX = "Telephone: ";
    static constexpr std::string_view EMAIL_PREFIX = "E-mail: ";
};

} // namespace qv
