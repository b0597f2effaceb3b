#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "components/ui/UIAbstract.h"
#include "ebook/ui/interfaces/ITabItem.h"
#include "platform/display/Geometry.h"

namespace qv::platform {
class TextBox;
}

namespace qv::ebook {

// What every tab shares: its key, state and labels, the taps and the pointer
// looks. A kind of tab draws itself in addContent and setState.
class TabItemAbstract : public UIAbstract, public ITabItem {
public:
    // A label look: its colour and whether it carries the tabs' drop shadow.
    struct LabelLook {
        uint32_t color = 0xFFFFFF;
        bool shadow = false;
    };

    explicit TabItemAbstract(Json key);

    const Json& getKey() const override { return _key; }
    const std::string& getState() const { return _state; }
    bool isSelected() const override;
    bool isDisabled() const override;
    void select() override;
    void unselect() override;
    void disable() override;
    void setLabel(const std::string& text) override;
    void setSubLabel(const std::string& text) override;
    void setState(const std::string& state) override;
    // The look of a state's label; none for a state without one.
    virtual std::optional<LabelLook> getStateItem(const std::string& state) const;
    virtual const std::map<std::string, LabelLook>& getStates() const;
    virtual std::string toString() const;
    // What takes the tab's taps; null before the tab is built.
    virtual std::shared_ptr<platform::DisplayItem> hit() const { return nullptr; }
    // The field showing the label; null before the tab is built.
    virtual std::shared_ptr<platform::TextBox> labelField() const { return nullptr; }

    void validate() override { UIAbstract::validate(); }
    void dispose() override { UIAbstract::dispose(); }
    bool isCreated() const override { return UIAbstract::isCreated(); }
    bool isDisposed() const override { return UIAbstract::isDisposed(); }
    void scale(double factor) override { UIAbstract::scale(factor); }
    void move(double x, double y) override { UIAbstract::move(x, y); }
    double show(double delay = 0) override { return UIAbstract::show(delay); }
    double hide(double delay = 0) override { return UIAbstract::hide(delay); }

protected:
    virtual void updateLabel();
    virtual void addContent();
    void init() override;
    void tapOver();
    void tapOut();
    void tapHandler();
    virtual std::string className() const { return "TabItemAbstract"; }
    [[noreturn]] void needed(const char* operation) const;

    Json _key;
    std::string _state;
    std::string _label, _sublabel;
    platform::Point _hitOffset{0, 5};
    platform::Point _labelOffset{0, 12};
};

} // namespace qv::ebook
