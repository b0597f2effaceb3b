#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/ui/display/IDisposable.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class TextBox;
} // namespace qv::platform

namespace qv {

class KeyboardButton;

// The lesson's small keypad over its design clip: a number page and an
// alphabet page. In faux mode it only reports keys (the owner of the faux
// inputs reads the last key); in text-field mode it appends to the current
// registered field itself. Its two events bubble from its clip, so the
// screen it sits on relays them.
class QVSmallKeyPad : public display::IDisposable, public std::enable_shared_from_this<QVSmallKeyPad> {
public:
    static constexpr double SHADOW_HEIGHT = 45;
    static constexpr const char* ASSET_CLASS = "QVSmallKeyPadAsset";
    static const std::vector<std::string> numberKeys;
    static const std::vector<std::string> alphaKeys;
    static const std::vector<std::string> alphaKeysSmall;

    // A new keypad (capitals on) when there is none or recreate is true; the
    // previous one is not disposed here.
    static std::shared_ptr<QVSmallKeyPad> getInstance(bool recreate = false);
    static void resetInstance();

    // Over the given design clip, or a new QVSmallKeyPadAsset from the class library.
    explicit QVSmallKeyPad(bool shift = true, std::shared_ptr<platform::Clip> asset = nullptr);
    ~QVSmallKeyPad() override;

    const std::shared_ptr<platform::Clip>& asset() const { return _asset; }
    double width() const;
    double height() const;

    void start();
    void registerTextField(const std::shared_ptr<platform::TextBox>& field);
    const std::shared_ptr<platform::TextBox>& getCurrentTextField() const { return _currentField; }
    bool useFauxInput() const { return _useFauxInput; }
    void setUseFauxInput(bool on) { _useFauxInput = on; }
    const std::optional<std::vector<int>>& inputLengths() const { return _inputLengths; }
    void setInputLengths(std::optional<std::vector<int>> lengths) { _inputLengths = std::move(lengths); }
    std::string getLastKeyCode() const { return _lastKey; }
    bool isDeleteKey() const { return _isDeleteKey; }
    void setIsDeleteKey(bool v) { _isDeleteKey = v; }
    bool isTabKey() const { return _isTabKey; }
    void setIsTabKey(bool v) { _isTabKey = v; }
    bool shift() const { return _shift; }
    void setShiftState(bool on);
    void switchAlpha();
    bool alphaPageShown() const { return _alphaShown; }
    // A bubbling event of that name from the keypad's clip.
    void dispatch(const std::string& name);
    std::shared_ptr<KeyboardButton> keyButton(const std::string& id) const;

    void dispose() override;

private:
    void makeKeys(const std::vector<std::string>& ids, std::vector<std::shared_ptr<KeyboardButton>>& into);
    void label(KeyboardButton& button, const std::string& id, const std::string& labelId);
    void showNumberPage();
    void showAlphaPage();
    void tap(const std::string& id);
    void sendCharacter(const std::string& character);
    void setCurrent(const std::shared_ptr<platform::TextBox>& field);

    std::shared_ptr<platform::Clip> _asset;
    bool _shift = true;
    std::vector<std::shared_ptr<platform::TextBox>> _fields;
    std::shared_ptr<platform::TextBox> _currentField;
    size_t _currentIndex = 0;
    std::optional<std::vector<int>> _inputLengths;
    bool _useFauxInput = false;
    std::string _lastKey;
    bool _isDeleteKey = false;
    bool _isTabKey = false;
    bool _alphaShown = false;
    std::vector<std::shared_ptr<KeyboardButton>> _numberButtons;
    std::vector<std::shared_ptr<KeyboardButton>> _alphaButtons;
    bool _disposed = false;

    static inline std::shared_ptr<QVSmallKeyPad> _instance;
    platform::ListenerScope _keyListeners; // on the keys' clips
    platform::ListenerScope _fieldListeners;
};

} // namespace qv
