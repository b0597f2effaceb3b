#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/events/Event.h"

namespace qv {

// What a problem type tells the navigator about a submit: scored, refused,
// or warned about commas. It does not bubble; the navigator listens on the
// problem type itself.
class SubmitAnswerEvent : public platform::Event {
public:
    static constexpr std::string_view SUBMIT_ANSWER = "SUBMIT_ANSWER";
    static constexpr std::string_view ERROR_ANSWER = "ERROR_ANSWER";
    static constexpr std::string_view COMMA_WARNING = "COMMA_WARNING";

    SubmitAnswerEvent(std::string_view type, int score, std::optional<std::string> errorLabel = std::nullopt);

    int score = 0;
    // A key of PopupLabel with the two refusals; none with SUBMIT_ANSWER.
    std::optional<std::string> errorLabel;

    std::shared_ptr<platform::Event> clone() const override;
};

} // namespace qv
