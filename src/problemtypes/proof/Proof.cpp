/*
 * Builds the panel of the current proof problem and stands between it and whoever opened the
 * proof. The constructor derives a symbol name, decodes the stored answer, works out the attempts
 * and creates the panel; its exit, hint and confirm events are then sent on under the same names.
 * If any step fails, proofType stays null and the other methods answer with an empty string, 0 or
 * false. The object must be owned by a shared_ptr for the relay to keep it alive.
 */
#include "problemtypes/proof/Proof.h"

#include <regex>

#include "model/QVModel.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/proof/IProofLesson.h"
#include "problemtypes/proof/ProofNavi.h"
#include "problemtypes/proof/ProofProblem.h"
#include "testing/Debug.h"

namespace qv {

std::string Proof::symbolName(const std::string& prefix, const std::string& frameLabel)
{
    return prefix + "Proof" + frameLabel;
}

// The whole name must match: "L79_Proof15" and "Q3_ProofB" pass, while "L79_Proof" and
// "L79_Proof15_x" fail.
bool Proof::isProofSymbolName(const std::string& name)
{
    static const std::regex pattern("^[LQ][0-9]+_Proof[0-9A-Za-z]+$");
    return std::regex_match(name, pattern);
}

// An open problem starts from 2 and loses one without a second chance and one for a stored answer.
// With a second chance that gives 2, then 1 after an answer; without it, 1 and then 0.
int Proof::attemptsFor(bool complete, bool secondChance, bool storedAnswer)
{
    if (complete)
        return 0;
    return 2 - (secondChance ? 0 : 1) - (storedAnswer ? 1 : 0);
}

Proof::Proof(IProofLesson& lesson)
{
    const std::string name = symbolName(lesson.lessonSpecificPrefix(), lesson.frameLabel());
    // Stays unset when nothing was stored, which differs from a stored list and decides the
    // attempts below.
    std::optional<std::vector<int>> stored;
    std::string storedText = lesson.storedAnswer();
    if (!storedText.empty()) {
        std::vector<int> numbers;
        // Each part keeps its position, so "3@x@5" becomes 3, 0, 5. Numbers too large for an int
        // throw as well and also become 0.
        for (const std::string& part : PSUtility::split(storedText, "@")) {
            try {
                numbers.push_back(std::stoi(part));
            } catch (const std::exception&) {
                numbers.push_back(0); // a damaged entry holds no statement
            }
        }
        stored = std::move(numbers);
    }
    // A second chance needs both the student's preference and a problem that allows it.
    int attempts = attemptsFor(lesson.isProblemComplete(),
        lesson.secondChanceAssignment() && lesson.problemHasSecondChance(), stored.has_value());

    // The panel is a symbol of a loaded, checked movie, of the proof pattern
    // only: nothing else a content file names is ever made here.
    platform::ClassLibrary& library = QVModel::APP_DOMAIN ? *QVModel::APP_DOMAIN : platform::ClassLibrary::instance();
    std::shared_ptr<platform::Clip> design;
    if (isProofSymbolName(name))
        design = library.createAs<platform::Clip>(name);
    auto container = lesson.overlapContainer();
    if (!design || !container) {
        Debug::msg("ERROR creating proof class with linkage name " + name);
        return;
    }
    auto problem = PSUtility::getProblemData();
    std::vector<std::string> expected = problem ? problem->correctArray : std::vector<std::string>{};
    try {
        proofType = std::make_shared<ProofProblem>(lesson.popups(), design, expected, stored, attempts,
            lesson.hasHint() && lesson.hintsAssignment());
    } catch (const std::exception& error) {
        // A panel that cannot be built is the same as a missing one.
        Debug::msg("ERROR creating proof class with linkage name " + name + ": " + error.what());
        return;
    }
    // The lock is taken when an event fires, not here: during construction no shared_ptr owns this
    // object yet.
    for (const char* event : {ProofNavi::EXIT, ProofNavi::HINT, ProofNavi::CONFIRM})
        _panelListeners.listen(*proofType, event, [this, event](platform::Event&) {
            // A listener may drop this proof while it relays.
            auto keep = weak_from_this().lock();
            dispatch(event);
        });
    container->addChild(proofType);
}

Proof::~Proof()
{
    stop();
}

void Proof::stop()
{
    if (!proofType)
        return;
    // The member is emptied first so a nested stop() returns at once. Listeners go before the
    // disposal, so nothing the panel sends while closing is relayed.
    auto panel = std::move(proofType);
    _panelListeners.clear();
    panel->dispose();
}

std::string Proof::serializeUserAnswer() const
{
    return proofType ? proofType->serializeUserAnswer() : std::string();
}

// All or nothing: 1 only if the panel's getAnswers() holds, 0 otherwise or without a panel.
int Proof::calcScore() const
{
    return proofType && proofType->getAnswers() ? 1 : 0;
}

// A force-completed panel is left as it is instead of being confirmed.
void Proof::confirmProofAnswers()
{
    if (proofType && !proofType->isForceCompleted())
        proofType->confirmAnswers();
}

bool Proof::isForceCompleted() const
{
    return proofType && proofType->isForceCompleted();
}

} // namespace qv
