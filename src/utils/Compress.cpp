#include "utils/Compress.h"

#include <optional>
#include <stdexcept>

#include "platform/codec/Codec.h"
#include "platform/codec/Json.h"
#include "platform/device/DeviceInfo.h"
#include "testing/Debug.h"

namespace qv {

namespace codec = platform::codec;

namespace {

constexpr std::string_view GZ_ERROR = "decodeGZDDecompressString - compression error! ";
constexpr std::string_view BASE64_ERROR = "base64DecodeString - compression error! ";
constexpr std::string_view NOT_GZIP = "The specified source is not a GZIP file format file or data.";

bool inAlphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Lenient base64: characters outside the alphabet are skipped and decoding
// ends at the padding; a last group of fewer than four characters (padding
// counted) is an error.
std::optional<std::string> lenientBase64(std::string_view text, std::string& error)
{
    std::string clean;
    clean.reserve(text.size());
    size_t i = 0;
    for (; i < text.size() && text[i] != '='; ++i) {
        if (inAlphabet(text[i]))
            clean += text[i];
    }
    size_t padding = 0;
    for (; i < text.size() && padding < 2; ++i) {
        if (text[i] == '=')
            ++padding;
        else if (inAlphabet(text[i]))
            break;
    }
    size_t rest = clean.size() % 4;
    if (rest == 1 || (rest != 0 && rest + padding < 4)) {
        error = "Incomplete final group of base64 data.";
        return std::nullopt;
    }
    clean.append(rest == 0 ? 0 : 4 - rest, '=');
    auto bytes = codec::base64Decode(clean);
    if (!bytes)
        error = "Invalid base64 data.";
    return bytes;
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
    if (pos + 8 > member.size()) {
        error = std::string(NOT_GZIP);
        return std::nullopt;
    }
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

std::string Compress::decodeGZDecompressString(std::string_view text)
{
    std::string error;
    if (auto bytes = lenientBase64(text, error)) {
        if (auto body = gzipBody(*bytes, error)) {
            if (auto inflated = codec::inflateRaw(*body))
                return withoutBom(std::move(*inflated));
            error = std::string(NOT_GZIP);
        }
    }
    Debug::msg(std::string(GZ_ERROR) + error);
    return "";
}

std::string Compress::base64EncodeString(std::string_view text) { return codec::base64Encode(text); }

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

Json Compress::objectDecodeFromString(std::string_view text) { return Json::parse(rawInflate(text)); }

std::string Compress::JSONtoDBString(std::string_view json) { return objectEncodeToString(Json::parse(json)); }

std::string Compress::DBStringToJSON(std::string_view text)
{
    try {
        return objectDecodeFromString(text).dump();
    } catch (const std::exception&) {
        return "";
    }
}

} // namespace qv
