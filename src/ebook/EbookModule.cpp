#include "ebook/EbookModule.h"

#include "ebook/IReaderViews.h"
#include "ebook/PlainReaderViews.h"

namespace qv::ebook {

void EbookModule::registerWith()
{
    if (!readerViews().filled())
        readerViews().fillStandIn(std::make_shared<PlainReaderViewsFactory>());
}

} // namespace qv::ebook
