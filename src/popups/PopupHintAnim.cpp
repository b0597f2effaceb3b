/*
 * Keeps one hint animation in a function-local static, made on the first getInstance call and
 * dropped by destroyInstance. The constructor stops its clip at once, so nothing moves until play
 * is called. If the clip cannot be created, the error is logged, the group stays empty and play
 * does nothing.
 */
#include "popups/PopupHintAnim.h"

#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "testing/Debug.h"

namespace qv {

namespace {

std::shared_ptr<PopupHintAnim>& instanceSlot()
{
    static std::shared_ptr<PopupHintAnim> instance;
    return instance;
}

} // namespace

std::shared_ptr<PopupHintAnim> PopupHintAnim::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot = std::make_shared<PopupHintAnim>();
    return slot;
}

bool PopupHintAnim::exists() { return instanceSlot() != nullptr; }

void PopupHintAnim::destroyInstance() { instanceSlot().reset(); }

PopupHintAnim::PopupHintAnim()
{
    std::string error;
    _asset = platform::ClassLibrary::instance().createAs<platform::Clip>(ASSET_CLASS, &error);
    if (!_asset) {
        Debug::msg("PopupHintAnim: " + error);
        return;
    }
    _asset->stop();
    addElement(_asset);
}

void PopupHintAnim::play()
{
    if (_asset)
        _asset->play();
}

} // namespace qv
