/*
 * Stores the key before dispatching, so that a listener calling getData during the event reads the
 * sound just asked for.
 */
#include "mail/model/MailsSoundsModel.h"

#include "mail/constants/ActionsKeys.h"
#include "mail/events/ModelEvent.h"

namespace qv::mail {

void MailsSoundsModel::playSound(const std::string& key)
{
    if (_muted || _disposed)
        return;
    _data = key;
    ModelEvent e{std::string(ActionsKeys::SOUND_PLAYED)};
    dispatchEvent(e);
}

} // namespace qv::mail
