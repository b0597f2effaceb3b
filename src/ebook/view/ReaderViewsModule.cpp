/*
 * Puts a factory into the root's seam; the views it creates share the one ButtonsFactory instance.
 */
#include "ebook/view/ReaderViewsModule.h"

#include "components/factories/ButtonsFactory.h"
#include "ebook/view/ReaderViews.h"

namespace qv::ebook {

void ReaderViewsModule::registerWith()
{
    readerViews().fill(std::make_shared<ReaderViewsFactory>(ButtonsFactory::getInstance()));
}

} // namespace qv::ebook
