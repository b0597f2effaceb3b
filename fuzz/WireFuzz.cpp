// A server reply as the gateway meets it: the wire decoder, the depth check,
// the JSON parser and the table decoder. The first byte picks what the rest
// is, so that the fuzzer can also work on the gzip bytes or the JSON text
// below the encodings: 0 the wire text, 1 a gzip member, 2 the reply's JSON.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/data/TableData.h"
#include "platform/codec/Codec.h"
#include "platform/codec/Json.h"
#include "utils/Compress.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string wire;
    switch (data[0] % 3) {
    case 0: wire = std::string(rest); break;
    case 1: wire = platform::codec::base64Encode(rest); break;
    default: wire = Compress::compressGZEncodeString(rest); break;
    }
    std::string text = Compress::decodeGZDecompressString(wire);
    if (text.empty() || platform::codec::jsonNestingBeyond(text, 64))
        return 0;
    Json reply = Json::parse(text, nullptr, false);
    if (reply.is_discarded())
        return 0;
    TableData table;
    table.parseServerData(reply);
    for (size_t i = 0; i < table.getRowCount(); ++i)
        table.getRowAtIndex(i);
    return 0;
}
