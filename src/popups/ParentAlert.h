#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "popups/Alert.h"
#include "utils/Seam.h"

namespace qv {

// The parent-area alert: its buttons, default message and backdrop follow a
// popup key. It is also the message popup, the wait message (no buttons) and
// the loading animation (the key PA_BLANK_LOADING shows the loading icon
// alone). Removing handlers take the popup down through the remover seam
// before they call the caller's callback.
class ParentAlert : public Alert {
public:
    using Callback = std::function<void()>;
    using EditCallback = std::function<void(const std::string& buttonName)>;

    static constexpr bool LOG_ENABLED = false;
    static constexpr const char* CHANGE_MESSAGE = "Would you like to change it to...";
    static constexpr const char* IDLE_MESSAGE = "You have been idle for more than 5 minutes. Please login again.";

    // How the removing handlers take the popup down (the popup manager's
    // removal); while the seam is empty they only run their callbacks.
    class Remover {
    public:
        virtual ~Remover() = default;
        virtual void removePopup() = 0;
    };
    static Seam<Remover>& remover();

    // callback1 may also be given as an edit callback (it then gets the
    // tapped button's name from the edit handler, nothing from close).
    ParentAlert(std::string key, std::optional<std::string> title = std::nullopt,
                std::optional<std::string> message = std::nullopt,
                std::optional<AlertCheckboxInfo> checkbox = std::nullopt,
                std::optional<std::vector<RadioButtonConfig>> radioButtons = std::nullopt,
                EditCallback callback1 = nullptr, Callback callback2 = nullptr,
                std::shared_ptr<platform::Clip> clip = nullptr, bool noButtons = false);
    ~ParentAlert() override;

    void build(const std::string& key, const std::optional<std::string>& title,
               const std::optional<std::string>& message, const std::optional<AlertCheckboxInfo>& checkbox,
               const std::optional<std::vector<RadioButtonConfig>>& radioButtons, bool noButtons);
    // The loading icon's bounds in the alert's own space; empty without an icon.
    platform::Rect getIconRect() const;

    void reset() override;
    double alertWidth() const override;
    double alertHeight() const override;
    void scaleBG(double ratioX, double ratioY) override;
    void scalePopup(platform::Point point, double ratio) override;

    const std::string& state() const { return _state; }
    const std::shared_ptr<platform::DisplayItem>& loadingIcon() const { return _loading; }
    // The backdrop of a key: white at 0.4 for the blank-loading, idle, modal,
    // large and lesson-edit keys, black at 0.1 for the rest.
    static std::pair<uint32_t, double> overlayFor(const std::string& key);

private:
    void removeThen(const std::function<void()>& next);

    std::shared_ptr<platform::DisplayItem> _loading;
    std::string _state;
    EditCallback _callback1;
    Callback _callback2;
};

} // namespace qv
