#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "popups/AlertInfo.h"

namespace qv {

// The alert as the popup manager and the callers reach it. The message is
// plain text (shown as such, whatever characters it holds); only
// addHtmlMessage takes markup, and outside values in it must go through
// AlertHtml::escape first.
class IAlert {
public:
    virtual ~IAlert() = default;

    virtual void setInfo(const std::optional<std::string>& title, const std::optional<std::string>& message,
                         const std::optional<AlertCheckboxInfo>& checkbox = std::nullopt,
                         const std::optional<std::vector<RadioButtonConfig>>& radioButtons = std::nullopt,
                         const std::optional<std::vector<AlertButtonInfo>>& buttons = std::nullopt,
                         bool autoSize = true, double fontSize = -1, std::optional<double> leading = std::nullopt,
                         std::optional<double> buttonsGap = std::nullopt) = 0;
    virtual std::string getType() const = 0;
    virtual void setError(const std::string& text) = 0;
    virtual void showQuick() = 0;
    virtual double show(double delay = 0) = 0;
    // Nothing calls it: alerts leave through hide; for a caller that must drop one at once.
    virtual void hideQuick() = 0;
    virtual double hide(double delay = 0) = 0;
    virtual bool isShowed() const = 0;
    virtual void reset() = 0;
    virtual void addCross(std::function<void()> callback, double x = 0, double y = 0) = 0;
    virtual const RadioButtonConfig* getSelectedRadio() const = 0;
    virtual void setDraggable() = 0;
    virtual void unload() = 0;
    virtual int updateText(const std::string& text, bool autoSize = true) = 0;
    virtual void setUserData(std::any data) = 0;
    virtual const std::any& getUserData() const = 0;
    virtual double alertWidth() const = 0;
    virtual double alertHeight() const = 0;
    virtual void addHtmlMessage(const std::string& html) = 0;
    virtual void setInsetMessage(const std::string& text, const std::string& alignment) = 0;
};

} // namespace qv
