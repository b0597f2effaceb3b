/*
 * Keeps the first non-null models pointer given before disposal, and forgets it together with the
 * controller.
 */
#include "ebook/view/ViewAbstract.h"

namespace qv::ebook {

ViewAbstract::ViewAbstract() = default;

ViewAbstract::~ViewAbstract() = default;

void ViewAbstract::setModel(ModelsKeeper* models)
{
    if (!_models && !_disposed)
        _models = models;
}

void ViewAbstract::forget()
{
    component::View<IController>::forget();
    _models = nullptr;
}

} // namespace qv::ebook
