#pragma once

#include <memory>
#include <optional>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class Event;
class Container;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class ProofTabs;

// One blank of a proof. Its clip shows frame 1 while empty and frame k + 2
// for the statement of tab k; opened, a row of tabs browses the statements
// and the accept button takes one. Grading marks it right or wrong; a wrong
// statement cannot be accepted again while attempts are left.
class ProofTabsFrame : public platform::EventDispatcher {
public:
    static constexpr const char* ACTIVATE = "proof-frame-activate";
    static constexpr const char* CONFIRM = "proof-frame-confirm";

    // The answer numbers (1 = tab A) of the blank.
    struct Answer {
        std::optional<int> current;
        std::optional<int> wrong;
        std::optional<int> correct;
        bool resetWrong = false;
    };

    ProofTabsFrame(int id, int expected, std::shared_ptr<platform::Clip> blank,
        std::shared_ptr<platform::Clip> insertButton);
    ~ProofTabsFrame() override;

    int getID() const { return _id; }
    int expected() const { return _expected; }
    bool isSelected() const { return _selected; }
    bool isConfirmed() const { return _confirmed; }
    // current, else correct, else wrong; 0 for none.
    int getUserAnswer() const;
    bool isCorrect() const { return _answer.correct.has_value(); }
    bool usedAttempt() const;
    bool isCorrectSelection() const;
    const Answer& answer() const { return _answer; }

    void activate();
    void reset(bool clearAll = false);
    void select(int frame = 0);
    void confirm(bool hasAttempts);
    void dispose();

    // The parts, for the panel and for tests.
    const std::shared_ptr<platform::Clip>& blank() const { return _blank; }
    const std::shared_ptr<platform::Clip>& insertButton() const { return _insert; }
    const std::shared_ptr<platform::Clip>& acceptButton() const { return _accept; }
    const std::shared_ptr<platform::Clip>& closeButton() const { return _close; }
    const std::shared_ptr<platform::Clip>& resultMark() const { return _mark; }
    ProofTabs& tabs() const { return *_tabs; }
    bool isOpen() const;
    bool acceptEnabled() const;
    void setInputEnabled(bool on);

private:
    void changeFrame(int frame);
    void refreshAccept();
    void setAcceptEnabled(bool on);
    void boxTakesTaps(bool on);
    bool onBody(const platform::Event& e) const;
    void showEmpty();

    int _id;
    int _expected;
    Answer _answer;
    std::shared_ptr<platform::Clip> _blank;
    std::shared_ptr<platform::DisplayItem> _box;
    std::shared_ptr<ProofTabs> _tabs;
    std::shared_ptr<platform::Clip> _fill;
    std::shared_ptr<platform::Clip> _bottom;
    std::shared_ptr<platform::Clip> _insert;
    std::shared_ptr<platform::Container> _holder;
    std::shared_ptr<platform::Clip> _close;
    std::shared_ptr<platform::Clip> _accept;
    std::shared_ptr<platform::Clip> _mark;
    bool _selected = false;
    bool _confirmed = false;
    bool _hasAttempts = true;
    bool _acceptOn = true;
    platform::ListenerScope _listeners;
};

} // namespace qv
