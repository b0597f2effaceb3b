#pragma once

namespace qv::ebook {

// Fills the textbook's seams: the reader's views, with the plain reader until
// the reader's own views take the seam, and the reader's loader registry.
class EbookModule {
public:
    static void registerWith();
};

} // namespace qv::ebook
