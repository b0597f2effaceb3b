/*
 * Carries a submit's score and optional error label, and clones itself with the same type, score
 * and label.
 */
#include "problemtypes/SubmitAnswerEvent.h"

namespace qv {

SubmitAnswerEvent::SubmitAnswerEvent(std::string_view type, int score, std::optional<std::string> errorLabel)
    : Event(std::string(type), false, false)
    , score(score)
    , errorLabel(std::move(errorLabel))
{
}

std::shared_ptr<platform::Event> SubmitAnswerEvent::clone() const
{
    return std::make_shared<SubmitAnswerEvent>(type(), score, errorLabel);
}

} // namespace qv
