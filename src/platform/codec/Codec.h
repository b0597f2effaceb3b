#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Byte codecs: gzip members and raw deflate (zlib), CRC-32, base64 and
// SHA-256 (libsodium). Every decoder returns nullopt for damaged input
// instead of throwing; the bytes are carried in std::string.
namespace qv::platform::codec {

inline constexpr std::size_t kDefaultMaxInflatedSize = std::size_t(512) * 1024 * 1024;

// The two header bytes a writer may choose; MTIME is always 0 and FLG 0.
struct GzipHeader {
    uint8_t xfl = 0;
    uint8_t os = 3; // Unix
};

struct GzipReadOptions {
    // false: the trailer (CRC-32 and ISIZE) is neither required nor checked.
    bool checkTrailer = true;
    // false: a member with a header CRC (FHCRC) is refused.
    bool acceptHeaderCrc = true;
    // A member that inflates to more than this is refused.
    std::size_t maxOutput = kDefaultMaxInflatedSize;
};

// One RFC 1952 member: 1F 8B 08 00, MTIME 0, XFL, OS, raw deflate, CRC-32, ISIZE.
std::string gzipCompress(std::string_view data, int level = 6);
std::string gzipCompress(std::string_view data, const GzipHeader& header, int level = 6);

// Reads exactly one member (FEXTRA, FNAME and FCOMMENT are skipped; FHCRC is
// checked when accepted).
std::optional<std::string> gzipDecompress(std::string_view member, const GzipReadOptions& options = {});

// Raw deflate (no zlib or gzip wrapper).
std::string deflateRaw(std::string_view data, int level = 6);
// sizeHint: the expected output size (a gzip trailer's), 0 when unknown.
std::optional<std::string> inflateRaw(std::string_view data, std::size_t maxOutput = kDefaultMaxInflatedSize,
                                      std::size_t sizeHint = 0);

uint32_t crc32(std::string_view data);

// Standard alphabet, "=" padding, no line breaks. The decoder skips ASCII
// whitespace.
std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);

// The offset of the first "[" or "{" that nests arrays and objects deeper
// than maxDepth in JSON text, or nullopt. A linear scan that knows strings
// and their escapes: the JSON parser builds nesting of any depth, and deep
// documents then overflow the stack of every recursive step after it.
std::optional<std::size_t> jsonNestingBeyond(std::string_view text, int maxDepth);

// Lower-case hex.
std::string sha256Hex(std::string_view bytes);

} // namespace qv::platform::codec
