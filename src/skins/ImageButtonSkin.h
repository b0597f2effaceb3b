#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skins/Skin.h"

namespace qv::platform {
class Bitmap;
class PixelBuffer;
} // namespace qv::platform

namespace qv {

struct EmbeddedAsset;

// A button drawn entirely from embedded pictures: one picture holder, no
// label part, and per state a picture (or the base picture) and the alpha of
// the whole skin (0.5 while disabled). The skins are made by name from one
// table: the push buttons, the one-picture buttons and the mute-pet toggle.
class ImageButtonSkin : public Skin {
public:
    enum class Shape { OnePicture, TwoPictures, Toggle };

    struct StateSetting {
        const EmbeddedAsset* picture = nullptr; // nullptr: the base picture
        double alpha = 1;
    };
    struct Desc {
        std::string_view name;
        Shape shape = Shape::OnePicture;
        const EmbeddedAsset* base = nullptr;
        std::vector<std::pair<std::string_view, StateSetting>> states;
    };

    static constexpr double MIN_WIDTH = 21;
    static constexpr double MIN_HEIGHT = 21;

    explicit ImageButtonSkin(const Desc& desc);
    ~ImageButtonSkin() override;

    // The skin of that name ("playBtn", "pageBtn3", "mutePetBtn", ...), or nullptr.
    static std::shared_ptr<ImageButtonSkin> create(std::string_view skinName);
    static std::vector<std::string_view> skinNames();
    // The states a push button and a toggle ask for.
    static const std::vector<std::string>& pushStates();
    static const std::vector<std::string>& toggleStates();

    const std::string& skinName() const { return _skinName; }
    Shape shape() const { return _shape; }
    platform::Bitmap& imageDisplay() const { return *_image; }
    // The entry whose picture the holder shows now.
    const EmbeddedAsset* shownPicture() const { return _shown; }

protected:
    void enterState(const std::string& name) override;
    void leaveState(const std::string& name) override;

private:
    void show(const EmbeddedAsset* picture);

    std::string _skinName;
    Shape _shape;
    const EmbeddedAsset* _base = nullptr;
    std::map<std::string, StateSetting, std::less<>> _settings;
    std::shared_ptr<platform::Bitmap> _image;
    const EmbeddedAsset* _shown = nullptr;
};

} // namespace qv
