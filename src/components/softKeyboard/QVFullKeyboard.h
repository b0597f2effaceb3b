#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/ui/display/IDisposable.h"
#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

class KeyboardButton;
class KeyMapEntry;

// The full on-screen keyboard over its design clip QVFullKeyboardAsset. It
// decides nothing about the text: in faux-input mode (every form here) it
// only announces each key and keeps the character for the listener to read;
// in registered-field mode it types into the fields registered with it.
// Shift lasts one character; caps stays until toggled or taken from the device.
class QVFullKeyboard : public QVBaseClass, public display::IDisposable {
public:
    static constexpr const char* EVENT_KEYPRESS = "EVENT_KEYPRESS";
    static constexpr const char* EVENT_ENTER_KEY = "EVENT_ENTER_KEY";
    static constexpr const char* EVENT_CLOSE_KEY = "EVENT_CLOSE_KEY";
    static constexpr int REPEAT_KEY_DELAY_MS = 200;
    static constexpr int ENTER_LOCK_MS = 1500;
    static constexpr const char* ASSET_CLASS = "QVFullKeyboardAsset";
    static const std::array<std::string_view, 55> keyMappings;

    // Makes a new keyboard when there is none or recreate is true. The one it
    // replaces is not disposed here: whoever shows it takes it down.
    static std::shared_ptr<QVFullKeyboard> getInstance(bool recreate = false);
    // The current keyboard, never making one.
    static std::shared_ptr<QVFullKeyboard> instance();
    // Forgets the current keyboard (tests start from none).
    static void resetInstance();

    // Over the given design clip, or a new QVFullKeyboardAsset from the class library.
    explicit QVFullKeyboard(std::shared_ptr<platform::Clip> asset = nullptr);
    ~QVFullKeyboard() override;

    const std::shared_ptr<platform::Clip>& asset() const { return _asset; }
    const std::vector<std::shared_ptr<KeyMapEntry>>& keyMap() const { return _keyMap; }
    std::shared_ptr<KeyboardButton> keyButton(std::string_view instanceName) const;

    bool useFauxInput() const { return _useFauxInput; }
    void setUseFauxInput(bool on) { _useFauxInput = on; }
    bool isDeleteKey() const { return _isDeleteKey; }
    bool isTabKey() const { return _isTabKey; }
    std::string getLastKeyCode() const { return _fauxInputKeyCode; }
    double height() const;

    void registerTextField(std::shared_ptr<platform::TextBox> field);
    void start(int fieldIndex = 0);
    void setCurrentTextField(const std::shared_ptr<platform::TextBox>& field);
    const std::shared_ptr<platform::TextBox>& currentTextField() const { return _selectTF; }

    bool shift() const { return _shiftOn; }
    bool caps() const { return _capsOn; }
    // Takes the device's caps-lock state (from the keyboard's stage), or the
    // state a key event carried.
    void capsLockKey();
    void capsLockKey(bool deviceCapsLock);
    void setShiftState(bool on);
    // Takes the device's caps-lock state when it differs from caps.
    void activate();
    bool enterLocked() const { return _enterKeyRepeatLock; }

    void dispose() override;

private:
    void processKey(const std::string& id);
    void sendCharacter(const std::string& text);
    void applyCapsState(bool on);
    std::optional<bool> deviceCapsLock() const;
    void startRepeat();
    void stopRepeat();
    int indexOf(const std::string& id) const;

    std::shared_ptr<platform::Clip> _asset;
    std::vector<std::shared_ptr<KeyMapEntry>> _keyMap;
    std::map<std::string, std::shared_ptr<KeyMapEntry>, std::less<>> _keyMapLinks;
    std::map<std::string, std::shared_ptr<KeyboardButton>, std::less<>> _keyboardKeys;
    bool _capsOn = false;
    bool _shiftOn = false;
    std::vector<std::shared_ptr<platform::TextBox>> _allTextFields;
    int _currentIndex = 0;
    bool _enterKeyRepeatLock = false;
    bool _isDeleteKey = false;
    bool _isTabKey = false;
    bool _useFauxInput = false;
    std::string _fauxInputKeyCode;
    bool _repeatTimerMade = false;
    int _repeatKeyTimer = 0;
    int _enterLockTimer = 0;
    std::string _lastKeyID;
    std::shared_ptr<platform::TextBox> _selectTF;
    bool _disposed = false;

    static inline std::shared_ptr<QVFullKeyboard> _instance;
    platform::ListenerScope _keyListeners; // on the keys' clips
};

} // namespace qv
