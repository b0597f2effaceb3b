#pragma once

#include <memory>

#include "ebook/ui/TabItemAbstract.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
class StateButton;
} // namespace qv::platform

namespace qv::ebook {

// A letter tab above the index: three backgrounds (disabled, up, active) under
// a shadow, the letter riding in the shown one. The selected tab's background
// rises RISE units above the others'; no sublabel and no pointer look.
class NumTabItem : public TabItemAbstract {
public:
    static constexpr const char* BACK_DISABLED = "ebook4_tab_back_dis_tall";
    static constexpr const char* BACK_UP = "ebook4_tab_back_up_tall";
    static constexpr const char* BACK_ACTIVE = "ebook4_tab_back_active";
    static constexpr const char* SHADOW = "ebook4_tab_shadow";
    static constexpr const char* SYMBOL = "ebook4_tab_symbol";
    static constexpr double RISE = 20;
    static constexpr double SLIDE_SECONDS = 0.15;
    // How far the row lays each letter tab over its left neighbour.
    static constexpr double OVERLAP = 11;

    explicit NumTabItem(Json key);
    void setLabel(const std::string& text) override;
    void setState(const std::string& state) override;
    void dispose() override;
    std::shared_ptr<platform::DisplayItem> hit() const override;
    std::shared_ptr<platform::TextBox> labelField() const override;
    // The background of a state: the disabled, the active or (for any other) the up one.
    std::shared_ptr<platform::DisplayItem> background(const std::string& state) const;

protected:
    void addContent() override;
    void updateLabel() override;
    std::string className() const override { return "NumTabItem"; }

private:
    void placeSymbol();
    std::shared_ptr<platform::Container> part(const char* name) const;

    std::shared_ptr<platform::Container> _holder, _backDisabled, _backUp, _backActive, _shadow, _symbol;
    std::shared_ptr<platform::StateButton> _button;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
