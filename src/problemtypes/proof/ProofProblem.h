#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class Shape;
} // namespace qv::platform

namespace qv {

class ProofNavi;
class ProofTabsFrame;
class ProofTransition;
class PopupManager;
class Scroller;

// The proof exercise laid over the lesson screen: the steps of a proof with
// blanks, each filled from its tabs of candidate statements; GO hands the
// answers on, the panel then marks every blank and tells the result, and with
// an attempt left lets the wrong blanks be changed. Enters and leaves behind
// a wipe; its screen events bubble to the view, its requests go to its owner.
class ProofProblem : public platform::Container {
public:
    // popups: the manager its alerts go up on; the panel listens for their
    // removal and takes down the one it put up.
    ProofProblem(std::weak_ptr<PopupManager> popups, std::shared_ptr<platform::Clip> design,
        std::vector<std::string> correctArray = {},
        std::optional<std::vector<int>> storedAnswer = std::nullopt, int attempts = 2, bool hasHint = false,
        bool autoStart = true);
    ~ProofProblem() override;

    void launch();
    void exit();
    // Grades the blanks; the owner calls it once the answer was submitted.
    void confirmAnswers();
    bool checkAnswers() const;
    bool getAnswers() const;
    bool isForceCompleted() const { return _forceCompleted; }
    std::string serializeUserAnswer() const;
    void dispose();

    int attempts() const { return _attempts; }
    bool singleAttempt() const { return _singleAttempt; }
    bool isDisposed() const { return _disposed; }
    const std::vector<std::shared_ptr<ProofTabsFrame>>& blanks() const { return _blanks; }
    ProofNavi& navi() const { return *_navi; }
    const std::shared_ptr<platform::Clip>& design() const { return _design; }
    const std::shared_ptr<ProofTransition>& enterTransition() const { return _enter; }
    const std::shared_ptr<ProofTransition>& exitTransition() const { return _exit; }
    const std::shared_ptr<Scroller>& scroller() const { return _scroller; }

private:
    void addedToStage();
    void goCheck();
    void grade();
    void forceComplete();
    void closePopup();
    void enableScroller(bool on);
    void showDesign(bool on);
    void send(const char* event, bool toView);

    std::shared_ptr<platform::Clip> _design;
    std::vector<std::string> _correctArray;
    bool _hasHint;
    bool _autoStart;
    int _attempts;
    bool _singleAttempt = false;
    bool _forceCompleted = false;
    bool _disposed = false;
    std::shared_ptr<platform::Shape> _catcher;
    std::shared_ptr<ProofNavi> _navi;
    std::shared_ptr<ProofTransition> _enter;
    std::shared_ptr<ProofTransition> _exit;
    std::vector<std::shared_ptr<ProofTabsFrame>> _blanks;
    std::shared_ptr<platform::Container> _proofText;
    std::shared_ptr<platform::DisplayItem> _proofMask;
    std::shared_ptr<Scroller> _scroller;
    std::weak_ptr<PopupManager> _popups;
    platform::ListenerScope _listeners;
};

} // namespace qv
