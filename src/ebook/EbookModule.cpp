/*
 * Supplies the plain reader views and the textbook page lister, each only when its slot does not
 * report itself filled, so earlier registrations stay.
 */
#include "ebook/EbookModule.h"

#include "ebook/IReaderViews.h"
#include "ebook/PlainReaderViews.h"
#include "ebook/TextbookPageFiles.h"

namespace qv::ebook {

void EbookModule::registerWith()
{
    if (!readerViews().filled())
        readerViews().fillStandIn(std::make_shared<PlainReaderViewsFactory>());
    if (!CourseConfigData::textbookPages().filled())
        CourseConfigData::textbookPages().fill(std::make_shared<TextbookPageFiles>());
}

} // namespace qv::ebook
