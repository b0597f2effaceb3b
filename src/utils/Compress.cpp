/*
 * Packs text and JSON into base64 strings and unpacks them again, through gzip, raw deflate or
 * base64 alone, and hashes text. The decoders share one tolerant base64 reader, which hands back
 * either the bytes or an error text; the gzip path then strips the header and trailer before
 * inflating. Failures surface in two ways: the gzip and plain base64 decoders log and return an
 * empty string, while the inflate and JSON decoders throw, except DBStringToJSON, which turns the
 * exception into an empty string. No state is kept between calls.
 */
#include "utils/Compress.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "platform/codec/Codec.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "platform/device/DeviceInfo.h"
#include "testing/Debug.h"

namespace qv {

namespace codec = platform::codec;

namespace {

constexpr std::string_view GZ_ERROR = "decodeGZDDecompressString - compression error! ";
constexpr std::string_view BASE64_ERROR = "base64DecodeString - compression error! ";
constexpr std::string_view NOT_GZIP = "The specified source is not a GZIP file format file or data.";

// Needs at least four bytes. The last byte is the highest, so the loop runs backwards: 05 01 00 00
// gives 261.
uint32_t littleEndian32(std::string_view b)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[size_t(i)]);
    return v;
}

// The value of each base64 character, -1 outside the alphabet.
constexpr std::array<int8_t, 256> BASE64_VALUES = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < alphabet.size(); ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return values;
}();

int8_t base64Value(char c) { return BASE64_VALUES[static_cast<unsigned char>(c)]; }

// Lenient base64 in one pass: characters outside the alphabet are skipped and
// decoding ends at the padding; a last group of fewer than four characters
// (padding counted) is an error, and so are bits left over that are not zero.
std::optional<std::string> lenientBase64(std::string_view text, std::string& error)
{
    // Room for the largest result: whole groups give three bytes each and a shorter rest at most
    // two. The loop writes through a raw pointer without checks, so this size must not shrink; the
    // surplus is cut at the end.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    char* to = out.data();
    const char* p = text.data();
    const char* end = p + text.size();
    size_t count = 0;
    uint32_t acc = 0;
    int bits = 0;
    while (p < end) {
        // Four alphabet characters at once, the common case.
        if (bits == 0 && end - p >= 4) {
            int a = base64Value(p[0]), b = base64Value(p[1]), c = base64Value(p[2]), d = base64Value(p[3]);
            // A value of -1 has all its bits set, so one character outside the alphabet makes the
            // whole OR negative and sends the group to the slow path below. The fast path needs
            // bits == 0, since only then does a group start on a byte boundary.
            if ((a | b | c | d) >= 0) {
                uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
                to[0] = static_cast<char>(v >> 16);
                to[1] = static_cast<char>(v >> 8);
                to[2] = static_cast<char>(v);
                to += 3;
                p += 4;
                count += 4;
                continue;
            }
        }
        if (*p == '=')
            break;
        int v = base64Value(*p++);
        if (v < 0)
            continue;
        ++count;
        // The slow path, traced with "TWE=": T (19) and W (22) make 1238 in 12 bits; the top eight
        // give 77, 'M', and 6 stays over in four bits. E (4) makes 388 in ten bits, which gives
        // 97, 'a', and leaves zero.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *to++ = static_cast<char>(acc >> bits);
            // Dropping the bits already written keeps acc from overflowing and leaves it zero at
            // each group's end, which the final check relies on.
            acc &= (1u << bits) - 1;
        }
    }
    // Counts at most two padding characters, passing over foreign ones such as line breaks; an
    // alphabet character ends the count.
    size_t padding = 0;
    for (; p < end && padding < 2; ++p) {
        if (*p == '=')
            ++padding;
        else if (base64Value(*p) >= 0)
            break;
    }
    size_t rest = count % 4;
    // A single left-over character holds six bits, too few for a byte, so no padding can complete
    // it. Two characters need "==" and three need "=".
    if (rest == 1 || (rest != 0 && rest + padding < 4)) {
        error = "Incomplete final group of base64 data.";
        return std::nullopt;
    }
    // "TWF=" fails here: F (5) leaves the bits 01 behind, where "TWE=" leaves none.
    if (acc != 0) {
        error = "Invalid base64 data.";
        return std::nullopt;
    }
    out.resize(size_t(to - out.data()));
    return out;
}

std::string withoutBom(std::string text)
{
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    return text;
}

// The deflate data of a gzip member by the header rules of the wire codec.
std::optional<std::string_view> gzipBody(std::string_view member, std::string& error)
{
    // The smallest member is the ten-byte fixed header plus the eight-byte trailer.
    // decodeGZDecompressString also relies on this check when it reads the last four bytes.
    if (member.size() < 18) {
        error = "The data is too short for a GZIP header.";
        return std::nullopt;
    }
    static constexpr unsigned char magic[] = {0x1F, 0x8B, 0x08};
    static constexpr const char* which[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        if (static_cast<unsigned char>(member[i]) != magic[i]) {
            Debug::msgPopup(std::string("GZIP header: the ") + which[i] + " byte is wrong.");
            error = std::string(NOT_GZIP);
            return std::nullopt;
        }
    }
    unsigned char flags = static_cast<unsigned char>(member[3]);
    if (flags & (0x01 | 0x02 | 0x04)) {
        error = "GZIP header flags that are not supported (text, header CRC or extra field).";
        return std::nullopt;
    }
    // The optional file name (0x08) and comment (0x10) follow the fixed header in this order, each
    // ended by a zero byte, so the loop must keep the order.
    size_t pos = 10;
    for (unsigned char flag : {0x08, 0x10}) {
        if (!(flags & flag))
            continue;
        size_t end = member.find('\0', pos);
        if (end == std::string_view::npos) {
            error = std::string(NOT_GZIP);
            return std::nullopt;
        }
        pos = end + 1;
    }
    // The search for a zero byte may have run into the trailer; without this check the length
    // below would wrap around.
    if (pos + 8 > member.size()) {
        error = std::string(NOT_GZIP);
        return std::nullopt;
    }
    // A view into the caller's bytes, valid only as long as they live.
    return member.substr(pos, member.size() - 8 - pos);
}

std::string rawInflate(std::string_view base64)
{
    std::string error;
    auto bytes = lenientBase64(base64, error);
    if (!bytes)
        throw std::runtime_error(error);
    auto out = codec::inflateRaw(*bytes);
    if (!out)
        throw std::runtime_error("The deflate data is damaged.");
    return *out;
}

} // namespace

// A name that matches neither system, an empty one included, gets 3.
uint8_t Compress::osByte(std::string_view osName)
{
    if (osName.find("Windows") != std::string_view::npos)
        return 11;
    if (osName.find("Mac OS") != std::string_view::npos)
        return 7;
    return 3;
}

std::string Compress::compressGZEncodeString(std::string_view text)
{
    codec::GzipHeader header;
    header.xfl = 4;
    header.os = osByte(platform::DeviceInfo::osName());
    return codec::base64Encode(codec::gzipCompress(text, header));
}

std::string Compress::decodeGZDecompressString(std::string_view text, std::size_t maxBytes)
{
    std::string error;
    if (auto bytes = lenientBase64(text, error)) {
        if (auto body = gzipBody(*bytes, error)) {
            // The trailer's length is the output's size modulo 4 GiB: a start
            // for the buffer, and a refusal when even that passes the bound.
            const size_t stated = littleEndian32(std::string_view(*bytes).substr(bytes->size() - 4));
            if (stated > maxBytes) {
                error = "The data unpacks to more than " + std::to_string(maxBytes) + " bytes.";
            } else if (auto inflated = codec::inflateRaw(*body, maxBytes, stated)) {
                // The stated length comes from the data and may be too small, so maxBytes goes to
                // the inflater as well.
                return withoutBom(std::move(*inflated));
            } else {
                error = std::string(NOT_GZIP);
            }
        }
    }
    Debug::msg(std::string(GZ_ERROR) + error);
    return "";
}

std::string Compress::base64EncodeString(std::string_view text) { return codec::base64Encode(text); }

// An empty result stands for empty input as well as for a failure; only the debug message tells
// them apart.
std::string Compress::base64DecodeString(std::string_view text)
{
    std::string error;
    if (auto bytes = lenientBase64(text, error))
        return withoutBom(std::move(*bytes));
    Debug::msg(std::string(BASE64_ERROR) + error);
    return "";
}

std::string Compress::deflateEncode(std::string_view text) { return codec::base64Encode(codec::deflateRaw(text)); }

std::string Compress::decodeInflate(std::string_view text) { return rawInflate(text); }

std::string Compress::hash(std::string_view text) { return codec::sha256Hex(text); }

std::string Compress::objectEncodeToString(const Json& object) { return deflateEncode(object.dump()); }

namespace {

// A parse failure arrives as a discarded value, not an exception, so it is turned into one here
// before the value can be used.
Json parsedOrThrow(std::string_view text)
{
    Json parsed = platform::parseJson(text);
    if (parsed.is_discarded())
        throw std::runtime_error("the text is not JSON within its bounds");
    return parsed;
}

} // namespace

Json Compress::objectDecodeFromString(std::string_view text) { return parsedOrThrow(rawInflate(text)); }

// Parsing first keeps text that is not JSON out of the packed form, by throwing. What is packed is
// the parsed value written out anew, so the spacing of the input is not kept.
std::string Compress::JSONtoDBString(std::string_view json) { return objectEncodeToString(parsedOrThrow(json)); }

std::string Compress::DBStringToJSON(std::string_view text)
{
    // Covers each stage: bad base64, damaged deflate data and text that is not JSON all end as the
    // empty string.
    try {
        return objectDecodeFromString(text).dump();
    } catch (const std::exception&) {
        return "";
    }
}

} // namespace qv
