#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class Clip;
class DisplayItem;
class Event;
class KeyEvent;
class PointerEvent;
class Shape;
class Stage;
class TextBox;
} // namespace qv::platform

namespace qv {

class InputOverflow;
struct FauxTextInputProperties;

// Text entry on drawn boxes: each field is a box clip (frame 1 idle, frame 2
// active) with a text field "textBox". This object owns the caret, the
// selection, prompts, password masking, the accepted characters and the
// keys; the platform's own text focus is kept away. Keys come from the
// stage's hardware key events and from the on-screen keyboards, whose owner
// passes each key to processKeyChar. One object serves one form.
class FauxTextInputs : public QVBaseClass {
public:
    static constexpr int PASTE_MAX_LENGTH = 255;
    static constexpr const char* EVENT_KEY_PRESS = "EVENT_KEY_PRESS";
    static constexpr const char* EVENT_ENTER_PRESS = "EVENT_ENTER_PRESS";
    static constexpr const char* EVENT_SWITCH_TEXTFIELD = "EVENT_SWITCH_TEXTFIELD";
    static constexpr const char* CURSOR_CLASS = "fauxCursor";

    // application: where activate and deactivate arrive (the shell), or none.
    explicit FauxTextInputs(std::shared_ptr<platform::Stage> stage,
                            std::shared_ptr<platform::EventDispatcher> application = nullptr);
    ~FauxTextInputs() override;

    void addInput(std::shared_ptr<platform::Clip> box, const std::string& prompt = "", bool isPassword = false,
                  int maxChars = 100, double maskWidth = -1);
    void init();
    void exit();
    void manualSelect(int index);
    // A box filled to its length hands the typing on to the next one; a Tab
    // pressed right after finds the move made and does not make it again.
    void advanceTo(int index);
    void processKeyChar(const std::string& character = "", int keyCode = -1);
    void fillString(const std::string& text);
    // Empties box index (its hidden password too); the caret goes to its start.
    void clearText(int index);
    void handleExternalInput(const std::string& character);
    void retainAnsRemovePrompt(int index);
    void restrictToNumericalInput();
    void enableASI(bool capitalsOnly = false);
    void lessonProblem();
    void revealPasswords(bool reveal);
    bool lock() const { return _lock; }
    void setLock(bool on);
    uint32_t activeTextColor() const { return _activeTextColor; }
    void setActiveTextColor(uint32_t rgb) { _activeTextColor = rgb; }
    void enablePaste(bool on) { _pasteEnabled = on; }

    std::string getTextByIndex(int index) const;
    std::shared_ptr<platform::TextBox> getTextFieldByIndex(int index) const;
    FauxTextInputProperties& getTextFieldPropertiesByIndex(int index);
    std::shared_ptr<platform::TextBox> getActiveTextField() const;
    std::shared_ptr<platform::Clip> getLastSelectedTextField() const;
    std::string getActiveText() const;
    int getActiveIndex() const { return _active; }
    FauxTextInputProperties* getActiveInputProperties();
    int cursorPos() const { return _cursorPos; }
    // The selection of the active field (start, end); end is the caret.
    std::pair<int, int> selection() const;
    bool allFieldsUsed() const;
    bool allFieldsMatch() const;
    bool allFieldsLengthsMatch() const;

    const std::shared_ptr<platform::Clip>& caret() const { return _cursor; }
    const std::shared_ptr<platform::Shape>& highlightLayer() const { return _highlight; }
    // The characters a key may insert now.
    std::u32string acceptedCharacters();

private:
    struct Field {
        std::shared_ptr<platform::Clip> box;
        std::shared_ptr<platform::TextBox> text;
        std::shared_ptr<FauxTextInputProperties> props;
        std::shared_ptr<InputOverflow> overflow;
    };

    Field* active();
    const Field* active() const;
    void tapActivate(size_t index, platform::PointerEvent& event);
    void dragTo(platform::PointerEvent& event, bool end);
    void takeCaret(Field& field);
    void releaseCaret(Field& field);
    void centreCaret(const Field& field);
    int indexAt(const Field& field, double localX, double localY) const;
    void setCursorPos(int index);
    void updateSelection();
    void clearHighlight();
    void applyKeyCode(int keyCode, const std::u32string& character, bool advanced, bool& endCall);
    void sendToField(const std::u32string& text);
    std::u32string editText(const Field& field) const;
    void storeAndShow(Field& field, const std::u32string& text);
    void onKeyDown(platform::KeyEvent& event);
    void onKeyUp(platform::KeyEvent& event);
    void focusGuard();
    template <typename Compare>
    bool walkFields(Compare compare) const;

    std::weak_ptr<platform::Stage> _stage;
    std::weak_ptr<platform::EventDispatcher> _application;
    std::vector<Field> _fields;
    int _active = -1;
    int _cursorPos = 0;
    std::shared_ptr<platform::Clip> _cursor;
    std::shared_ptr<platform::Shape> _highlight;
    bool _numericalOnlyMode = false;
    bool _advancedStudentInput = true;
    bool _standardKeyboardInput = true;
    bool _onlyCapAlpha = false;
    bool _shiftHeld = false;
    bool _lastKeyShift = false;
    bool _advanced = false;
    bool _lock = false;
    bool _pasteEnabled = true;
    uint32_t _activeTextColor = 0;
    bool _sendKeyPressEvent = false;
    bool _dragging = false;
    bool _guarding = false;
    bool _exited = false;
    int _id = 0;

    static inline int _liveCount = 0;
    static inline int _nextId = 0;
    platform::ListenerScope _listeners;     // on the stage, the application and the boxes
    platform::ListenerScope _dragListeners; // on the active box while a drag lasts
};

} // namespace qv
