#pragma once

#include <memory>

#include "ebook/ui/TabItemAbstract.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
class StateButton;
} // namespace qv::platform

namespace qv::ebook {

// A big tab of the reader (contents, index, tests): the looks "normal",
// "active" and "highlight" of one design clip (normal also serves a disabled
// tab), a label and a sublabel, and a hit area that lights the tab under the pointer.
class MainTabItem : public TabItemAbstract {
public:
    static constexpr const char* CLIP = "ebook4_tab_button";

    explicit MainTabItem(Json key);
    void setLabel(const std::string& text) override;
    void setSubLabel(const std::string& text) override;
    void setState(const std::string& state) override;
    const std::map<std::string, LabelLook>& getStates() const override;
    void dispose() override;
    std::shared_ptr<platform::DisplayItem> hit() const override;
    std::shared_ptr<platform::TextBox> labelField() const override;

protected:
    void addContent() override;
    void updateLabel() override;
    std::string className() const override { return "MainTabItem"; }

private:
    void putText(const char* field, const std::string& text);

    std::shared_ptr<platform::Container> _clip;
    std::shared_ptr<platform::StateButton> _button;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
