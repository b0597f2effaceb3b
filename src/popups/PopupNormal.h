#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "popups/ILessonPopup.h"
#include "popups/OwnedPopup.h"
#include "popups/PopupDrag.h"
#include "utils/QVScreenGroup.h"

namespace qv::platform {
class Clip;
}

namespace qv {

// What a lesson popup asks of the problem navigator.
class ILessonPopupNavigator {
public:
    virtual ~ILessonPopupNavigator() = default;
    // "w", "c0", "c1" or "pc": the header frame of the second-try popup.
    virtual std::string getPopupHeader() = 0;
    virtual void showAnswer() = 0;
    // Closes the popup's voice and gives the focus back to the problem's input.
    virtual void refocus() = 0;
};

// The lesson popup over the design clip NormalPopup, stopped at the frame of
// its key. It wires the buttons of that frame and sends the bubbling events
// the controller handles; every key but the puzzle introduction can be
// dragged within the manager's bound for lesson popups. The lesson-end key
// is retired: it only plays the alert sound and builds nothing.
class PopupNormal : public QVScreenGroup, public ILessonPopup, public OwnedPopup {
public:
    static constexpr const char* ASSET_CLASS = "NormalPopup";
    static constexpr const char* END_SUFFIX = "_END";

    // Built and wired; not yet on a screen.
    static std::shared_ptr<PopupNormal> create(std::string label,
                                               std::shared_ptr<ILessonPopupNavigator> navigator = nullptr);
    explicit PopupNormal(std::string label, std::shared_ptr<ILessonPopupNavigator> navigator = nullptr);
    ~PopupNormal() override;

    // False for the retired key, or when the design clip is missing.
    bool built() const { return _popup != nullptr; }
    const std::shared_ptr<platform::Clip>& popup() const { return _popup; }
    bool draggable() const { return _drag.attached(); }

    std::string frameLabel() const override { return _frameLabel; }
    void updateText(const std::string& text) override;
    void unload() override;

private:
    void wire(bool on);
    void onClick(const std::string& button, void (PopupNormal::*action)());
    void seeAnswer();
    void showPrintProgress();
    void closePrint();
    void startAssignment();
    void closeWarning();
    void checkPuzzleEnd();

    std::string _frameLabel;
    std::shared_ptr<ILessonPopupNavigator> _naviObj;
    std::shared_ptr<platform::Clip> _popup;
    PopupDrag _drag;
    platform::ListenerScope _listeners; // on the buttons wired and the puzzle intro's frames
};

} // namespace qv
