#pragma once

#include <string>
#include <vector>

#include "ebook/vo/TabVO.h"
#include "ebook/vo/TabsConfig.h"
#include "ebook/vo/UserDataEntity.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

// Makes the saved reader data: the template of two new records, the holder, and
// the stored text read back in any form it has been kept in.
class DataFactory {
public:
    DataFactory() = delete;

    static Json getUserDataTemplate();
    // Missing data, the empty text or an empty list give the template.
    static UserDataEntity getUserDataEntity(const Json& data);
    // The stored text of the reader data (plain JSON, percent-escaped JSON, or JSON whose
    // double quotes were swapped for single ones); "NONE" or empty is no data. Text that
    // reads as none of them gives the template and a log line, so the reader opens.
    static Json readStored(const std::string& text);
    // The tab widgets' items, each with a slot "index" of its own (a wanted slot
    // taken before moves its earlier holder to that one's position) and the state
    // "disabled" in place of a "disabled" flag; in the order of the items.
    static std::vector<TabVO> getTabsData(const Json& items);
    static TabsConfig getTabsConfig(const Json& settings);
};

} // namespace qv::ebook
