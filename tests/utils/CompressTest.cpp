/*
 * Checks the gzip-in-base64 wire format of Compress from both sides: its output is taken apart
 * with the codec functions, and its input is assembled by hand with chosen flags, trailers and
 * damage. A refused input shows in two places, an empty result and a line in the Debug buffer, so
 * the decoder tests look at both. That buffer is static state shared by the tests, so the fixture
 * empties it before each test and loops that expect an error empty it again before each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "SeamFills.h"
#include "platform/codec/Codec.h"
#include "platform/device/DeviceInfo.h"
#include "testing/Debug.h"
#include "utils/Compress.h"

using qv::Compress;
using qv::Debug;
namespace codec = qv::platform::codec;

namespace {

// Tests look for this text both as present and as absent. If the decoder's wording changes, the
// absence checks would still pass, so keep the two in step.
constexpr const char* GZ_ERROR = "decodeGZDDecompressString - compression error! ";

// Lowest byte first whatever the host's byte order, as gzip stores its trailer numbers: 0x01020304
// becomes 04 03 02 01.
std::string le32(uint32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// A gzip member as other writers make them: chosen flags and optional fields.
std::string member(std::string_view data, unsigned char flags, std::string_view fields = "",
                   uint32_t crcDelta = 0)
{
    // The ten fixed header bytes: two magic bytes, method 8 for deflate, the flags, four time
    // bytes, the extra flags and the operating system.
    std::string out = {'\x1f', '\x8b', '\x08', static_cast<char>(flags), '\x12', '\x34', '\x56', '\x78', '\x00',
                       '\x03'};
    // Optional fields belong between the fixed header and the deflate data. The caller must supply
    // them in the form that the flags announce.
    out += fields;
    out += codec::deflateRaw(data);
    out += le32(codec::crc32(data) + crcDelta);
    out += le32(static_cast<uint32_t>(data.size()));
    return out;
}

struct CompressTest : ::testing::Test {
    void SetUp() override { Debug::clearBuffer(); }
    static bool logged(const std::string& text) { return Debug::getBuffer().find(text) != std::string::npos; }
};

TEST_F(CompressTest, writesTheMemberByteForByte)
{
    const std::string text = "{\"cmd\":\"gettable\"}";
    auto bytes = codec::base64Decode(Compress::compressGZEncodeString(text));
    ASSERT_TRUE(bytes.has_value());
    // The explicit length is needed because the literal contains zero bytes; without it the string
    // would end after the first three. The tenth byte depends on the device and is compared
    // separately.
    const std::string header("\x1f\x8b\x08\x00\x00\x00\x00\x00\x04", 9);
    // Ten header bytes and eight trailer bytes make 18. The test stops here if there are fewer,
    // since the offsets below would run out of range.
    ASSERT_GE(bytes->size(), 18u);
    EXPECT_EQ(bytes->substr(0, 9), header);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[9]), Compress::osByte(qv::platform::DeviceInfo::osName()));
    EXPECT_EQ(bytes->substr(bytes->size() - 8, 4), le32(codec::crc32(text)));
    EXPECT_EQ(bytes->substr(bytes->size() - 4), le32(static_cast<uint32_t>(text.size())));
    EXPECT_EQ(codec::inflateRaw(bytes->substr(10, bytes->size() - 18)), text);
}

TEST_F(CompressTest, operatingSystemByte)
{
    const std::pair<const char*, int> cases[] = {
        {"Windows 10", 11}, {"Mac OS X 14.2", 7}, {"Linux 6.1", 3}, {"Darwin 23", 3}, {"", 3}};
    for (auto [name, byte] : cases)
        EXPECT_EQ(Compress::osByte(name), byte) << name;
    EXPECT_EQ(Compress::osByte("Linux 6.1"), 3);
}

TEST_F(CompressTest, roundTripsWithoutLineBreaks)
{
    std::string big;
    // 7919 shares no factor with 1000, so each number from 0 to 999 turns up three times, giving
    // 23,670 bytes of text that is not one short repeated pattern.
    for (int i = 0; i < 3000; ++i)
        big += "row " + std::to_string(i * 7919 % 1000) + ";";
    for (const std::string& text : {std::string("abc"), std::string(), big,
                                    std::string("Caf\u00e9 \u2019\u2026 \u20ac \U0001F600 \u00fc\u00df")}) {
        std::string wire = Compress::compressGZEncodeString(text);
        EXPECT_EQ(wire.find('\n'), std::string::npos);
        EXPECT_EQ(wire.find('\r'), std::string::npos);
        EXPECT_EQ(Compress::decodeGZDecompressString(wire), text);
        EXPECT_EQ(Compress::base64DecodeString(Compress::base64EncodeString(text)), text);
    }
    // The empty text is one of the inputs, and a failed decode also returns an empty string. Only
    // the silent log tells the two apart.
    EXPECT_FALSE(logged(GZ_ERROR));
}

TEST_F(CompressTest, acceptsWhatOtherWritersProduce)
{
    const std::string text = "{\"success\":true}";
    struct Case {
        const char* what;
        std::string bytes;
        bool decodes;
    };
    // Flags 0x08 and 0x10 announce a zero-terminated name and comment, which are skipped, name
    // first when both are set. A trailer CRC that is off by one still decodes, while flags 0x01,
    // 0x02 and 0x04 are refused.
    const Case cases[] = {
        {"plain", member(text, 0), true},
        {"stored file name", member(text, 0x08, std::string("reply.json\0", 11)), true},
        {"comment", member(text, 0x10, std::string("made by a test\0", 15)), true},
        {"name and comment", member(text, 0x18, std::string("a\0b\0", 4)), true},
        {"wrong trailer CRC", member(text, 0, "", 1), true},
        {"header CRC", member(text, 0x02, "\x00\x00"), false},
        {"extra field", member(text, 0x04, std::string("\x02\x00xy", 4)), false},
        {"text mark", member(text, 0x01), false},
        {"name without its end", member(text, 0x08, "unterminated"), false},
    };
    for (const auto& c : cases) {
        Debug::clearBuffer();
        std::string out = Compress::decodeGZDecompressString(codec::base64Encode(c.bytes));
        EXPECT_EQ(out, c.decodes ? text : "") << c.what;
        EXPECT_EQ(logged(GZ_ERROR), !c.decodes) << c.what;
    }
}

// Base64 whose last group is short: the padding dropped, or one stray character added.
std::string unpadded(std::string wire)
{
    while (!wire.empty() && wire.back() == '=')
        wire.pop_back();
    // A length that is still a multiple of four means there was no padding to drop: 40 characters
    // without '=' become 41, while 40 with one '=' became 39 above.
    if (wire.size() % 4 == 0)
        wire += "A";
    return wire;
}

TEST_F(CompressTest, damagedRepliesGiveTheEmptyText)
{
    std::string good = member("{\"a\":1}", 0);
    std::string wrongMagic = good;
    wrongMagic[1] = 'x';
    std::string popup;
    qv::testing::fillPopupText([&](const std::string& t) { popup = t; });
    // Twelve bytes hold the ten-byte header but not header plus trailer. Cutting twelve from the
    // end removes the trailer and four bytes of deflate data. The 0xff bytes start at offset 10,
    // where they open a block of deflate's reserved type 3.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not base64 of gzip", codec::base64Encode("hello, this is plain text")},
        {"too short for a header", codec::base64Encode(good.substr(0, 12))},
        {"cut inside the deflate data", codec::base64Encode(good.substr(0, good.size() - 12))},
        {"damaged deflate data", codec::base64Encode(good.substr(0, 10) + "\xff\xff\xff\xff" + good.substr(14))},
        {"wrong second byte", codec::base64Encode(wrongMagic)},
        {"a final group of fewer than four characters", unpadded(codec::base64Encode(good))},
    };
    for (const auto& [what, wire] : cases) {
        Debug::clearBuffer();
        EXPECT_EQ(Compress::decodeGZDecompressString(wire), "") << what;
        EXPECT_TRUE(logged(GZ_ERROR)) << what;
    }
    EXPECT_NE(popup.find("second"), std::string::npos);
    // The sink writes to a local string by reference, so it must be removed before that string
    // goes out of scope.
    Debug::popupText().fill(nullptr);
}

TEST_F(CompressTest, base64ReaderSkipsForeignCharactersAndDropsAByteOrderMark)
{
    std::string wire = Compress::compressGZEncodeString("line one\nline two");
    std::string folded;
    for (size_t i = 0; i < wire.size(); ++i)
        folded += wire.substr(i, 1) + (i % 10 == 9 ? "\r\n " : "");
    EXPECT_EQ(Compress::decodeGZDecompressString(folded), "line one\nline two");

    EXPECT_EQ(Compress::base64DecodeString(codec::base64Encode("\xEF\xBB\xBFhello")), "hello");
    EXPECT_EQ(Compress::decodeGZDecompressString(Compress::compressGZEncodeString("\xEF\xBB\xBF{}")), "{}");
    // Decoding ends at the padding.
    EXPECT_EQ(Compress::base64DecodeString("aGk=aGVsbG8="), "hi");
    EXPECT_EQ(Compress::base64DecodeString("aGk"), "");
    EXPECT_TRUE(logged("base64DecodeString - compression error! "));
    // Bits left over after the last byte must be zero.
    EXPECT_EQ(Compress::base64DecodeString("aGl="), "");
    // The final k is 36, binary 100100, so its two spare bits are zero; the l refused above is 37,
    // binary 100101.
    EXPECT_EQ(Compress::base64DecodeString("a\tG\nk=\r"), "hi");
}

// A reply that unpacks beyond the bound is refused whatever its trailer says,
// before its text is held; one the trailer understates still decodes whole.
TEST_F(CompressTest, theWireDecoderBoundsWhatItUnpacks)
{
    const std::string big(Compress::MAX_DECODED_BYTES + 1, ' ');
    // One byte over the bound, yet the spaces shrink to under 1 MiB, so the wire itself stays
    // small and the refusal concerns the unpacked size.
    const std::string deflated = codec::deflateRaw(big, 9);
    auto wire = [&](uint32_t statedSize, const std::string& body, const std::string& data) {
        std::string m = {'\x1f', '\x8b', '\x08', '\x00', '\x00', '\x00', '\x00', '\x00', '\x00', '\x03'};
        return codec::base64Encode(m + body + le32(codec::crc32(data)) + le32(statedSize));
    };
    EXPECT_LT(deflated.size(), size_t(1) << 20);
    const std::pair<const char*, uint32_t> beyond[] = {
        {"its true size", uint32_t(big.size())}, {"a small size", 100}, {"no size", 0}};
    for (const auto& [what, stated] : beyond) {
        Debug::clearBuffer();
        EXPECT_EQ(Compress::decodeGZDecompressString(wire(stated, deflated, big)), "") << what;
        EXPECT_TRUE(logged(GZ_ERROR)) << what;
    }

    std::string text = "{\"rows\":[" + std::string(3 << 20, '1') + "]}";
    // The text is 3,145,739 bytes long while the trailer claims 10, so the stated size must not
    // cut the result short.
    EXPECT_EQ(Compress::decodeGZDecompressString(wire(10, codec::deflateRaw(text), text)), text);
}

TEST_F(CompressTest, codecsNothingCallsStillRoundTrip)
{
    const std::string text = "na\u00efve \u2014 text";
    EXPECT_EQ(Compress::decodeInflate(Compress::deflateEncode(text)), text);
    // Unlike the gzip decoder, which returns an empty text, this one reports bad data by throwing.
    EXPECT_THROW(Compress::decodeInflate(codec::base64Encode("not deflate")), std::runtime_error);
    EXPECT_EQ(Compress::hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string json = "{\"b\":[1,2],\"a\":\"x\"}";
    // The member order, b before a, has to survive because the comparison is on the text and not
    // on parsed values.
    EXPECT_EQ(Compress::DBStringToJSON(Compress::JSONtoDBString(json)), json);
    EXPECT_EQ(Compress::DBStringToJSON("!!!"), "");
    EXPECT_THROW(Compress::JSONtoDBString("{not json"), std::exception);
}

} // namespace
