/*
 * Registers the navigation tap sound at init and, on SOUND_PLAYED, plays what the sounds model
 * holds at that moment.
 */
#include "mail/view/Sounds.h"

#include "mail/constants/ActionsKeys.h"
#include "mail/constants/UIKeys.h"
#include "mail/model/MailsSoundsModel.h"

namespace qv::mail {

void Sounds::init()
{
    if (_built || _disposed)
        return;
    ViewAbstract::init();
    _sounds.addPackageTap(SoundsKeys::NAV_TAP, NAV_TAP_SOUND);
}

void Sounds::update(std::string_view key)
{
    if (!_built || _disposed)
        return;
    if (key == ActionsKeys::APP_DISPOSED) {
        dispose();
        return;
    }
    // The update key names no sound, so without the model nothing can play.
    if (key != ActionsKeys::SOUND_PLAYED || !_soundsModel)
        return;
    _sounds.play(_soundsModel->getData());
}

} // namespace qv::mail
