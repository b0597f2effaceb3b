#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "constants/ColorData.h"
#include "platform/display/Clip.h"
#include "platform/display/StateButton.h"

namespace qv {

class DynamicButton2;
class Toggle;

// The one maker of the reader's buttons by key (ButtonsKeys): plain
// four-state buttons of the reader's art, labelled buttons of a fixed size,
// colour and label, and the full-screen toggle. Every map falls back to its
// "default" entry; each call makes new display objects and keeps none. The
// parent mode colours the Previous and Next buttons made after it is set;
// that is the only thing the instance holds, so the builders that never read
// it belong to the class and need no instance.
class ButtonsFactory {
public:
    // A labelled button: the scaled design clip to place and listen on, and its driver.
    struct DynamicRecord {
        std::shared_ptr<platform::Clip> asset;
        std::shared_ptr<DynamicButton2> button;
    };
    enum class DynamicKind { Button, LeftArrow, RightArrow, Static };
    // The art of a plain button: a design-clip class name, or ready items
    // (the first three are up, over and down).
    using AssetSource = std::variant<std::string, std::vector<std::shared_ptr<platform::DisplayItem>>>;

    static ButtonsFactory& getInstance();
    ButtonsFactory(const ButtonsFactory&) = delete;
    ButtonsFactory& operator=(const ButtonsFactory&) = delete;

    void setParentMode(bool on) { isParent = on; }
    bool parentMode() const { return isParent; }

    // Wraps a clip the caller placed already; the key is not used.
    static DynamicRecord getExistingDynamic(const std::string& key, std::shared_ptr<platform::Clip> clip,
                                            bool stroke = true, std::optional<ColorData> color = std::nullopt,
                                            bool vivid = true);
    // Width and height change no labelled button.
    DynamicRecord getDynamic(const std::string& key, double width = 0, double height = 0);
    // Width and height size the flat button; color paints the colour swatch.
    static std::shared_ptr<platform::StateButton> getButton(const std::string& key, double width = 0,
                                                            double height = 0,
                                                            std::optional<uint32_t> color = std::nullopt);
    static std::shared_ptr<Toggle> getToggle(const std::string& key, double width = 0, double height = 0);

protected:
    ButtonsFactory();

    static DynamicRecord getDynamicButton(std::shared_ptr<platform::Clip> clip, double scale = 1,
                                          DynamicKind kind = DynamicKind::Button, const std::string& label = "",
                                          std::optional<ColorData> color = std::nullopt, bool vivid = true);
    // Throws std::invalid_argument "Buttons factory error! Wrong input" for
    // an unknown class or fewer than three items.
    static std::shared_ptr<platform::StateButton> getAssetButton(const AssetSource& source);
    static std::shared_ptr<platform::StateButton> getFlat(double width, double height);
    static std::shared_ptr<platform::StateButton> getColorItem(double width, double height, uint32_t color);

    bool isParent = false;

private:
    using ButtonMaker = std::function<std::shared_ptr<platform::StateButton>(double, double, std::optional<uint32_t>)>;
    using DynamicMaker = std::function<DynamicRecord()>;
    using ToggleMaker = std::function<std::shared_ptr<Toggle>()>;

    static std::shared_ptr<platform::Clip> designClip(const std::string& className);
    static const std::map<std::string, ButtonMaker>& buttonsHash();
    static const std::map<std::string, ToggleMaker>& toggleHash();

    std::map<std::string, DynamicMaker> dynamicHash;
};

} // namespace qv
