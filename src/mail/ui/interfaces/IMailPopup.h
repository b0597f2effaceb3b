/*
 * Declares what the dialog needs of a popup, whatever its kind: setInfo fills it, pictures are
 * added after that and show comes last, while scale, move and setStageArea place it on a resize.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Geometry.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv {

// What the message dialog drives a message popup through.
class IMailPopup {
public:
    virtual ~IMailPopup() = default;
    virtual void addAssetImage(std::shared_ptr<platform::DisplayItem> picture, bool masked = true, bool fit = true) = 0;
    // A picture by a file path or an address, loaded from there.
    virtual void addExternalImage(const std::string& path, bool masked = true, bool fit = true) = 0;
    virtual void setInfo(int32_t id, const std::string& status, const std::string& sender, const std::string& subject,
                         const std::string& body, bool admin = false, bool award = false, bool thank = false,
                         bool birthday = false, bool postcard = false) = 0;
    // The dialog sends this id with the archive and restore actions, so it must be that of the
    // message shown.
    virtual int32_t mid() const = 0;
    // An award certificate is fitted into this area before it is added as a picture.
    virtual platform::Rect bodyArea() const = 0;
    virtual void setInbox() = 0;
    virtual void setArchive() = 0;
    virtual void setStageArea(const platform::Rect& area) = 0;
    virtual void reset() = 0;
    virtual double show(double delay = 0) = 0;
    virtual double hide(double delay = 0) = 0;
    virtual bool isShowed() const = 0;
    virtual void move(double x, double y) = 0;
    virtual void scale(double s) = 0;
    virtual void dispose() = 0;
};

} // namespace qv
