#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codec/JsonFwd.h"

namespace qv {

// The server wire codec (text to gzip to base64 and back) and plain base64 of
// text. The two decoders used on live data never fail towards the caller:
// the empty text stands for any failure, with a line in the debug log.
class Compress {
public:
    Compress() = delete;

    // UTF-8 text to one gzip member (1F 8B 08 00, mtime 0, XFL 4, the OS
    // byte) to base64 without line breaks.
    static std::string compressGZEncodeString(std::string_view text);
    // The largest text the wire decoder gives: the largest real reply with room to spare.
    static constexpr std::size_t MAX_DECODED_BYTES = std::size_t(64) * 1024 * 1024;

    // Accepts a stored file name or comment; refuses a text mark, a header
    // CRC and an extra field; does not check the trailer. Text that would
    // unpack beyond maxBytes is refused, and never inflated past it.
    static std::string decodeGZDecompressString(std::string_view text, std::size_t maxBytes = MAX_DECODED_BYTES);

    static std::string base64EncodeString(std::string_view text);
    static std::string base64DecodeString(std::string_view text);

    // Codecs nothing calls; their failures reach the caller as std::runtime_error.
    static std::string deflateEncode(std::string_view text);
    static std::string decodeInflate(std::string_view text);
    // SHA-256 of the UTF-8 bytes, 64 hexadecimal digits.
    static std::string hash(std::string_view text);
    // The serialisation of an object is its JSON text.
    static std::string objectEncodeToString(const Json& object);
    static Json objectDecodeFromString(std::string_view text);
    static std::string JSONtoDBString(std::string_view json);
    // "" on any failure.
    static std::string DBStringToJSON(std::string_view text);

    // The header's operating-system byte for an operating-system name.
    static uint8_t osByte(std::string_view osName);
};

} // namespace qv
