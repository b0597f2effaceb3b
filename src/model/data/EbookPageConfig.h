#pragma once

#include <cstdint>
#include <string>

#include "model/data/DataContainer.h"

namespace qv {

// One textbook page file and its download state.
class EbookPageConfig : public FieldRecord<EbookPageConfig> {
public:
    std::string lessonLTI;
    std::int32_t part = 0;
    std::string filename;
    std::int32_t downloaded = 0; // 1 on the device, 0 not yet, -1 changed on the server
    std::string etag;

    // The file name up to its first ".".
    std::string fNameNoExt() const { return filename.substr(0, filename.find('.')); }

    static const FieldTable<EbookPageConfig>& fieldTable();
};

} // namespace qv
