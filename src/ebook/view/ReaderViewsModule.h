#pragma once

namespace qv::ebook {

// Fills the root's seam with the reader's own views, handing them the
// application's buttons factory.
class ReaderViewsModule {
public:
    static void registerWith();
};

} // namespace qv::ebook
