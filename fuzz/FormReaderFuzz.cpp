// The course server's reading of a request body: the form field, its base64
// check and the wire decoder, then the JSON of the request.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FormReader.h"
#include "platform/codec/Json.h"
#include "utils/Compress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qv;
    using namespace qv::courseserver;
    std::string_view body(reinterpret_cast<const char*>(data), size);
    auto field = FormReader::field(body, "req");
    if (!field || !FormReader::isBase64Text(*field))
        return 0;
    FormReader::decode(*field);
    std::string text = Compress::decodeGZDecompressString(*field);
    if (text.empty())
        return 0;
    Json request = Json::parse(text, nullptr, false);
    if (request.is_object() && request.contains("cmd") && request["cmd"].is_string())
        request["cmd"].get<std::string>();
    return 0;
}
