/*
 * Packs byte strings with zlib and unpacks them, and does checksums, base64 and hashing beside
 * that. Both the gzip and the raw forms go through deflateBody and inflateBody, which feed zlib in
 * pieces; the gzip functions write or read the header and trailer around them. inflateBody reports
 * how many input bytes the stream took, so its callers can find the trailer or refuse what is left
 * over. The libsodium functions start the library through ensureSodium, the one state that
 * outlasts a call. Failing to compress throws, while damaged input to a decoder gives nullopt.
 */
#include "platform/codec/Codec.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include <sodium.h>
#include <zlib.h>

namespace qv::platform::codec {

namespace {

// zlib counts in uInt; larger inputs are fed in pieces.
constexpr std::size_t kChunk = std::size_t(1) << 30;

void ensureSodium()
{
    // If the start fails and throws, call_once leaves the flag unset, so the next call tries
    // again.
    static std::once_flag once;
    std::call_once(once, [] {
        // A return of 1 means that libsodium was already initialised, so only negative values are
        // failures.
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium could not be initialised");
    });
}

// Keeps deflateInit2 from refusing a level out of range: 12 becomes 9 and -5 becomes -1, zlib's
// default level.
int clampLevel(int level) { return std::clamp(level, Z_DEFAULT_COMPRESSION, Z_BEST_COMPRESSION); }

std::string deflateBody(std::string_view data, int level)
{
    z_stream zs{};
    // Negative window bits ask zlib for a bare deflate stream, without its own header and
    // checksum.
    if (deflateInit2(&zs, clampLevel(level), Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string out;
    unsigned char buffer[64 * 1024];
    std::size_t offset = 0;
    int flush = Z_NO_FLUSH;
    int rc = Z_OK;
    do {
        // Loads the next piece only once zlib has used up the last. Z_FINISH goes with the final
        // piece and stays set until the stream ends. Empty data takes this branch once with a
        // piece of 0 bytes and still gives a complete, empty stream.
        if (zs.avail_in == 0 && flush != Z_FINISH) {
            std::size_t piece = std::min(kChunk, data.size() - offset);
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + offset));
            zs.avail_in = static_cast<uInt>(piece);
            offset += piece;
            if (offset == data.size())
                flush = Z_FINISH;
        }
        zs.next_out = buffer;
        zs.avail_out = sizeof buffer;
        rc = deflate(&zs, flush);
        if (rc == Z_STREAM_ERROR) {
            deflateEnd(&zs);
            throw std::runtime_error("deflate failed");
        }
        out.append(reinterpret_cast<char*>(buffer), sizeof buffer - zs.avail_out);
    } while (rc != Z_STREAM_END);
    deflateEnd(&zs);
    return out;
}

// Inflates one raw deflate stream from the start of data. Fails unless the
// stream ends within data; *consumed tells where it ended. The output is
// written in place, starting at sizeHint bytes and grown as needed.
std::optional<std::string> inflateBody(std::string_view data, std::size_t maxOutput, std::size_t* consumed,
                                       std::size_t sizeHint = 0)
{
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    // One byte beyond the bound shows that the output would pass it.
    const std::size_t cap = maxOutput == SIZE_MAX ? maxOutput : maxOutput + 1;
    // A hint is trusted only as far as the input could reach: deflate
    // expands by at most about 1032 to 1.
    const std::size_t reachable = data.size() > SIZE_MAX / 1032 ? SIZE_MAX : data.size() * 1032 + 1024;
    std::string out;
    // The smallest of three sizes wins. For 1000 input bytes without a hint that is 65536; with a
    // hint of 4000000000 it is 1033024, the reachable size, if the cap is not lower still.
    out.resize(std::min({cap, reachable, sizeHint ? sizeHint : std::max<std::size_t>(data.size() * 4, 64 * 1024)}));
    std::size_t produced = 0, offset = 0;
    int rc = Z_OK;
    while (true) {
        if (zs.avail_in == 0 && offset < data.size()) {
            std::size_t piece = std::min(kChunk, data.size() - offset);
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + offset));
            zs.avail_in = static_cast<uInt>(piece);
            offset += piece;
        }
        if (produced == out.size()) {
            if (out.size() >= cap) {
                rc = Z_MEM_ERROR;
                break;
            }
            // Doubles the buffer, but to no less than 64 KiB, so that a tiny hint does not lead to
            // many small steps.
            out.resize(std::min(cap, std::max<std::size_t>(out.size() * 2, 64 * 1024)));
        }
        std::size_t room = std::min(kChunk, out.size() - produced);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = static_cast<uInt>(room);
        rc = inflate(&zs, Z_NO_FLUSH);
        produced += room - zs.avail_out;
        // Z_BUF_ERROR only says that this round made no progress, so the checks below decide
        // whether more room or input can help. Other codes, a needed dictionary among them, end
        // the work.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            break;
        // With maxOutput 100 the buffer may reach 101 bytes: output of exactly 100 passes, and the
        // 101st byte refuses the stream.
        if (produced > maxOutput) {
            rc = Z_MEM_ERROR;
            break;
        }
        if (rc == Z_STREAM_END)
            break;
        // Room left for output but no input left: the stream is cut short.
        if (zs.avail_out != 0 && zs.avail_in == 0 && offset == data.size())
            break;
        if (rc == Z_BUF_ERROR && zs.avail_out != 0 && zs.avail_in != 0)
            break; // no progress possible
    }
    // What zlib did not take lies after the stream's end. If 30 bytes were fed and 8 are unused,
    // the stream took 22.
    std::size_t unused = zs.avail_in;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    out.resize(produced);
    if (consumed)
        *consumed = offset - unused;
    return out;
}

void putLe32(std::string& out, uint32_t v)
{
    // Lowest byte first, whatever the machine's own order: 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The caller must make sure that four bytes exist from at onwards, since nothing is checked here.
uint32_t getLe32(std::string_view s, std::size_t at)
{
    uint32_t v = 0;
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and spoil
    // the higher bits.
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

constexpr unsigned char kFtext = 0x01, kFhcrc = 0x02, kFextra = 0x04, kFname = 0x08, kFcomment = 0x10;

} // namespace

std::string gzipCompress(std::string_view data, int level) { return gzipCompress(data, GzipHeader{}, level); }

std::string gzipCompress(std::string_view data, const GzipHeader& header, int level)
{
    // Built from a list of characters because a string made from a plain literal would stop at the
    // first zero byte.
    std::string out = {'\x1f', '\x8b', '\x08', '\x00', '\x00', '\x00', '\x00', '\x00',
                       static_cast<char>(header.xfl), static_cast<char>(header.os)};
    out += deflateBody(data, level);
    // The checksum and the size both describe the data before compression, not the deflate stream.
    putLe32(out, crc32(data));
    putLe32(out, static_cast<uint32_t>(data.size())); // ISIZE is the size mod 2^32
    return out;
}

std::optional<std::string> gzipDecompress(std::string_view member, const GzipReadOptions& options)
{
    if (member.size() < 10)
        return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(member[i]); };
    if (byte(0) != 0x1f || byte(1) != 0x8b || byte(2) != 8)
        return std::nullopt;
    unsigned char flags = byte(3);
    if (flags & ~(kFtext | kFhcrc | kFextra | kFname | kFcomment))
        return std::nullopt; // reserved bits set
    // The optional fields follow the ten fixed bytes in a set order: extra, name, comment, header
    // CRC. Each step moves pos past one field and keeps it within member, which the subtractions
    // from member.size() rely on.
    std::size_t pos = 10;
    if (flags & kFextra) {
        if (member.size() < pos + 2)
            return std::nullopt;
        // A two-byte length, low byte first: 05 01 means 261 bytes to skip.
        std::size_t xlen = byte(pos) | (std::size_t(byte(pos + 1)) << 8);
        pos += 2;
        if (member.size() - pos < xlen)
            return std::nullopt;
        pos += xlen;
    }
    // Name and comment have no length, only a closing zero byte, so each present one must be
    // skipped in this order to find where the next field starts.
    for (unsigned char flag : {kFname, kFcomment}) {
        if (!(flags & flag))
            continue;
        std::size_t end = member.find('\0', pos);
        if (end == std::string_view::npos)
            return std::nullopt;
        pos = end + 1;
    }
    if (flags & kFhcrc) {
        if (!options.acceptHeaderCrc || member.size() < pos + 2)
            return std::nullopt;
        // The header CRC is the low 16 bits of the CRC-32 over all header bytes before it,
        // optional fields included.
        uint32_t expected = byte(pos) | (uint32_t(byte(pos + 1)) << 8);
        if ((crc32(member.substr(0, pos)) & 0xFFFF) != expected)
            return std::nullopt;
        pos += 2;
    }
    std::size_t consumed = 0;
    auto body = inflateBody(member.substr(pos), options.maxOutput, &consumed);
    if (!body)
        return std::nullopt;
    // Without the trailer check, whatever follows the deflate stream is ignored.
    if (!options.checkTrailer)
        return body;
    pos += consumed;
    // Exactly one member: bytes after the trailer would be silently lost.
    if (member.size() - pos != 8)
        return std::nullopt;
    // The stored size holds only 32 bits, so the real size is cut to the same width before
    // comparing.
    if (getLe32(member, pos) != crc32(*body) || getLe32(member, pos + 4) != static_cast<uint32_t>(body->size()))
        return std::nullopt;
    return body;
}

std::string deflateRaw(std::string_view data, int level) { return deflateBody(data, level); }

std::optional<std::string> inflateRaw(std::string_view data, std::size_t maxOutput, std::size_t sizeHint)
{
    // Bytes left after the end of the stream make the whole input invalid, just as a stream that
    // is cut short does.
    std::size_t consumed = 0;
    auto out = inflateBody(data, maxOutput, &consumed, sizeHint);
    if (!out || consumed != data.size())
        return std::nullopt;
    return out;
}

uint32_t crc32(std::string_view data)
{
    // crc32_z takes a size_t length, so large data needs no splitting here. Empty data gives 0.
    return static_cast<uint32_t>(
        ::crc32_z(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<z_size_t>(data.size())));
}

std::string base64Encode(std::string_view bytes)
{
    ensureSodium();
    constexpr int variant = sodium_base64_VARIANT_ORIGINAL;
    // The length macro counts a terminating NUL: 3 bytes need 4 characters and so 5 places, of
    // which the last is dropped below.
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      variant);
    out.resize(out.size() - 1); // the terminating NUL
    return out;
}

std::optional<std::string> base64Decode(std::string_view text)
{
    ensureSodium();
    // An upper bound, since four characters give at most three bytes: 8 characters reserve 9 bytes
    // for at most 6. The string is cut to the decoded length at the end.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    // No end pointer: any character outside the alphabet fails the whole text.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                          " \t\n\v\f\r", &length, nullptr, sodium_base64_VARIANT_ORIGINAL)
        != 0)
        return std::nullopt;
    out.resize(length);
    return out;
}

std::string sha256Hex(std::string_view bytes)
{
    ensureSodium();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // sodium_bin2hex also writes a NUL, hence 65 places for 64 digits.
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return std::string(hex, crypto_hash_sha256_BYTES * 2);
}

// Brackets are only counted, not matched by kind; judging whether the text is JSON at all is left
// to the parser.
std::optional<std::size_t> jsonNestingBeyond(std::string_view text, int maxDepth)
{
    bool inString = false, escaped = false;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2 the text [[[ gives offset 2, where the third level opens.
            if (++depth > maxDepth)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace qv::platform::codec
