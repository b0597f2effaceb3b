#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mail/ui/MailPopupBase.h"
#include "platform/events/ListenerScope.h"

namespace qv {

namespace mail {
class FlipMovie;
}
namespace ebook {
class MediaLoader;
}

// The popup of a card (birthday, award, thank-you, postcard): one or two
// pictures in the picture area with a one-line text, turned between front
// and back by the rotate button.
class MailPopupImages : public MailPopupBase {
public:
    static constexpr const char* FRONT_LABEL = "See back";
    static constexpr const char* BACK_LABEL = "See front";
    static constexpr double ROTATE_TIME = 0.5;

    MailPopupImages(std::shared_ptr<platform::Container> design, ButtonsFactory& buttons, std::string appearance);
    ~MailPopupImages() override;

    void addAssetImage(std::shared_ptr<platform::DisplayItem> picture, bool masked = true, bool fit = true) override;
    // Loads at once; only an address on the content host or a file under the
    // package or storage folder is loaded (CardPictureLocation).
    void addExternalImage(const std::string& path, bool masked = true, bool fit = true) override;
    void setInfo(int32_t id, const std::string& status, const std::string& sender, const std::string& subject,
                 const std::string& body, bool admin = false, bool award = false, bool thank = false,
                 bool birthday = false, bool postcard = false) override;
    platform::Rect bodyArea() const override { return _pictureArea; }
    void reset() override;
    void dispose() override;

    bool showingFront() const { return _front; }
    // In the order added; a load not ended (or failed) stands as null.
    const std::vector<std::shared_ptr<platform::DisplayItem>>& pictures() const { return _pictures; }
    std::shared_ptr<platform::Clip> rotateButton() const { return _rotate.asset; }
    std::string rotateLabel() const;
    const std::shared_ptr<platform::TextBox>& bodyField() const { return _body; }
    void turn();

protected:
    void onButton(const std::string& key) override;

private:
    // A load by path and what its picture takes when it comes.
    struct Load {
        std::shared_ptr<ebook::MediaLoader> loader;
        bool masked = true;
        bool fit = true;
        double alpha = 1;
    };
    void arrange(const std::shared_ptr<platform::DisplayItem>& picture, bool masked, bool fit);
    void loaded(size_t index, uint64_t generation);
    void refreshLabel();

    platform::Rect _pictureArea;
    platform::Rect _buttonGuide;
    std::shared_ptr<platform::Container> _corners;
    std::shared_ptr<mail::FlipMovie> _flip;
    std::shared_ptr<platform::Container> _holder;
    std::vector<std::shared_ptr<platform::DisplayItem>> _pictures;
    std::vector<std::shared_ptr<platform::DisplayItem>> _masks;
    std::set<const platform::DisplayItem*> _added;
    std::set<std::string> _paths;
    std::vector<Load> _loads; // beside _pictures; no loader for a picture object
    uint64_t _generation = 0; // a reset makes every load under way stale
    ButtonsFactory::DynamicRecord _rotate;
    bool _front = true;
    platform::Rect _bodyDesign;
    double _bodyFontSize = 0;
    platform::ListenerScope _rotateListener;
};

} // namespace qv
