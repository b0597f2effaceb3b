#pragma once

#include <string>
#include <vector>

#include "platform/display/Container.h"

namespace qv {


// The look of a control in named states. The control asks for a state by
// name; leaving a state takes its settings back before the next state's
// settings apply. A skin measures at least its minimum size, which is also
// the area it takes hits on. What the control does lies with the control.
class Skin : public platform::Container {
public:
    explicit Skin(std::vector<std::string> stateNames, std::string initialState);
    ~Skin() override;

    const std::vector<std::string>& stateNames() const { return _stateNames; }
    bool hasState(const std::string& name) const;
    const std::string& currentState() const { return _currentState; }
    // False (and nothing changes) for a name the skin does not declare.
    bool setCurrentState(const std::string& name);

    double minWidth() const { return _minWidth; }
    double minHeight() const { return _minHeight; }
    void setMinSize(double width, double height);
    // The larger of the minimum and the children's extent.
    double measuredWidth() const;
    double measuredHeight() const;

    // The part that draws the host's label; null when the skin declares none,
    // so a label given to the host is not drawn.
    virtual platform::DisplayItem* labelDisplay() { return nullptr; }

    // The platform captures the skin to draw a focus highlight around it
    // between these two calls; each answers whether the skin changed its drawing.
    virtual bool beginHighlightBitmapCapture() { return false; }
    virtual bool endHighlightBitmapCapture() { return false; }

    platform::Rect contentBounds() const override;

protected:
    virtual void enterState(const std::string& name) {}
    virtual void leaveState(const std::string& name) {}

private:
    std::vector<std::string> _stateNames;
    std::string _currentState;
    double _minWidth = 0;
    double _minHeight = 0;
};

} // namespace qv
