#include "mail/view/Sounds.h"


#include "constants/EmbedAssets.h"

#include "mail/constants/ActionsKeys.h"
#include "mail/constants/UIKeys.h"
#include "mail/model/MailsSoundsModel.h"
#include "platform/media/SoundChannel.h"
#include "utils/SFX.h"

namespace qv::mail {

void Sounds::init()
{
    if (_built || _disposed)
        return;
    ViewAbstract::init();
    _sounds[std::string(SoundsKeys::NAV_TAP)] = NAV_TAP_SOUND;
    // The tap sound ships in the package's taps folder under its own name.
    EmbedAssets::usePackageSound(NAV_TAP_SOUND, "sounds/taps/" + std::string(NAV_TAP_SOUND) + ".ogg");
}

void Sounds::update(std::string_view key)
{
    if (!_built || _disposed)
        return;
    if (key == ActionsKeys::APP_DISPOSED) {
        dispose();
        return;
    }
    if (key != ActionsKeys::SOUND_PLAYED || !_soundsModel)
        return;
    auto it = _sounds.find(_soundsModel->getData());
    if (it == _sounds.end())
        return;
    if (auto& channel = _channels[it->first])
        channel->stop();
    _channels[it->first] = SFX::play(it->second);
    _last = it->first;
}

} // namespace qv::mail
