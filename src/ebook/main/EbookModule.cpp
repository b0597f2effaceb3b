/*
 * Fills the reader views and the textbook pages only where their seam does not yet report itself
 * filled, while the loader registry is lent the one shared factory on every call.
 */
#include "ebook/main/EbookModule.h"

#include "ebook/view/IReaderViews.h"
#include "ebook/view/PlainReaderViews.h"
#include "ebook/utils/LoaderFactory.h"
#include "ebook/utils/TextbookPageFiles.h"

namespace qv::ebook {

void EbookModule::registerWith()
{
    if (!readerViews().filled())
        readerViews().fillStandIn(std::make_shared<PlainReaderViewsFactory>());
    loaderRegistry().lend(&LoaderFactory::getInstance());
    if (!CourseConfigData::textbookPages().filled())
        CourseConfigData::textbookPages().fill(std::make_shared<TextbookPageFiles>());
}

} // namespace qv::ebook
