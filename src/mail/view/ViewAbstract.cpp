/*
 * Holds borrowed models: the first non-null pointer stays, later ones are ignored, and a disposed
 * view accepts none.
 */
#include "mail/view/ViewAbstract.h"

namespace qv::mail {

void ViewAbstract::setModel(MailsModel* model)
{
    if (!_model && !_disposed)
        _model = model;
}

void ViewAbstract::setSoundsModel(MailsSoundsModel* model)
{
    if (!_soundsModel && !_disposed)
        _soundsModel = model;
}

void ViewAbstract::forget()
{
    View::forget();
    _model = nullptr;
    _soundsModel = nullptr;
}

} // namespace qv::mail
