// The HTML subset of text boxes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/HtmlText.h"

using namespace qv::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TextFormat base = [] {
        TextFormat f;
        f.font = "Sans";
        f.size = 12;
        return f.resolved();
    }();
    auto result = HtmlText::parse(std::string_view(reinterpret_cast<const char*>(data), size), base);
    // The runs cover the text in order, without gaps.
    int at = 0;
    for (const auto& run : result.runs) {
        if (run.begin != at || run.end <= run.begin)
            __builtin_trap();
        at = run.end;
    }
    if (at != static_cast<int>(result.text.size()))
        __builtin_trap();
    return 0;
}
