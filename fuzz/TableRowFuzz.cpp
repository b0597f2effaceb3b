// One row of a downloaded course table: the first line names the table, the
// rest is the row's "|"-separated text, read and checked against the
// course's bounds as the download does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/data/TableRow.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    if (newline == std::string_view::npos)
        return 0;
    const std::string_view table = input.substr(0, newline);
    std::string_view text = input.substr(newline + 1);
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    TableRow row;
    row.parseRowText(table, text);
    row.boundsFault(table);
    return 0;
}
