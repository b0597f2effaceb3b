/*
 * Holds the one seam for the views factory, made on first call.
 */
#include "ebook/view/IReaderViews.h"

namespace qv::ebook {

Seam<IReaderViewsFactory>& readerViews()
{
    static Seam<IReaderViewsFactory> seam("ebook.views");
    return seam;
}

} // namespace qv::ebook
