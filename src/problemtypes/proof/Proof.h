#pragma once

#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"
#include "problemtypes/proof/IInteractive.h"

namespace qv {

class IProofLesson;
class ProofProblem;

// The proof of the current problem: finds its panel symbol, works out the
// attempts left, builds the panel over the lesson and relays its requests.
class Proof : public platform::EventDispatcher, public IInteractive {
public:
    explicit Proof(IProofLesson& lesson);
    ~Proof() override;

    // The panel symbol of a problem: "L79_" + "Proof" + "15".
    static std::string symbolName(const std::string& prefix, const std::string& frameLabel);
    // Only names of the proof pattern are ever looked up.
    static bool isProofSymbolName(const std::string& name);
    // Attempts the panel opens with.
    static int attemptsFor(bool complete, bool secondChance, bool storedAnswer);

    void stop() override;
    std::string serializeUserAnswer() const override;
    int calcScore() const override;
    void confirmProofAnswers() override;
    bool isForceCompleted() const override;

    const std::shared_ptr<ProofProblem>& panel() const { return proofType; }

private:
    std::shared_ptr<ProofProblem> proofType;
    platform::ListenerScope _panelListeners;
};

} // namespace qv
