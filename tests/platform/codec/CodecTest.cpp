/*
 * Exercises the codec functions through round trips, known answer vectors and damaged input. Gzip
 * is tested from both sides: members written here are read by the system's gunzip, and a member
 * from the system's gzip is read back here. The decoders report refusal through an empty optional,
 * so the tests keep "no result" apart from a valid empty result. The last two tests cover the
 * nesting scan over JSON text and the bounded parse of such text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Codec.h"
#include "platform/codec/JsonText.h"

using namespace qv::platform::codec;
namespace fs = std::filesystem;

namespace {

// A fresh temporary folder per test, for the exchanges with the system's gzip.
struct GzipInterop : ::testing::Test {
    fs::path dir;

    void SetUp() override
    {
        // mkdtemp replaces the X's inside this buffer, so the pattern has to be a writable string,
        // and it holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "qv-codec-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    static void writeFile(const fs::path& path, const std::string& bytes)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a shell command reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string readFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators hand over whitespace and zero bytes as they are. A file that
        // can't be opened gives an empty string, so a failure shows up in the comparison that
        // follows.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Gives the raw status of std::system, where 0 means the command succeeded. Callers put paths
    // in single quotes themselves.
    static int shell(const std::string& command) { return std::system(command.c_str()); }
};

// Binary bytes, text and a long run: output spans several inflate buffers.
std::string samplePayload()
{
    // The literal is split before "e" because a hex escape takes every hex digit that follows:
    // "\x9Fe" would be read as one escape.
    std::string s = "{\"cmd\":\"gettable\",\"name\":\"Gr\xC3\xBC\xC3\x9F" "e\"}";
    for (int i = 0; i < 256; ++i)
        s.push_back(static_cast<char>(i));
    // The largest product is 19999 * 7919, about 158 million, which fits an int. 7919 shares no
    // factor with 1000, so every remainder from 0 to 999 appears 20 times and the rows add 157,800
    // bytes.
    for (int i = 0; i < 20000; ++i)
        s += "row|" + std::to_string(i * 7919 % 1000) + "|";
    return s;
}

std::string hexOf(std::string_view bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The loop variable must be unsigned: where char is signed, 0x8B would be negative and the
    // shift would index before the digits. As unsigned it gives 8 and then 11, written "8B".
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(Gzip, headerBytesFollowTheChosenXflAndOs)
{
    // The last two of the ten header bytes are XFL and OS. The default gives 00 and 03, while
    // GzipHeader{4, 11} gives 04 and 0B; the four zero bytes before them are the time stamp.
    EXPECT_EQ(hexOf(gzipCompress("x").substr(0, 10)), "1F 8B 08 00 00 00 00 00 00 03");
    EXPECT_EQ(hexOf(gzipCompress("x", GzipHeader{4, 11}).substr(0, 10)), "1F 8B 08 00 00 00 00 00 04 0B");
}

TEST(Gzip, roundTripsEmptyAndLargeInput)
{
    // Empty input has to come back as a present but empty string, not as no result. The run of
    // three million bytes also shows that the default output bound lets at least that much
    // through.
    for (const std::string& data : {std::string(), samplePayload(), std::string(3'000'000, 'a')}) {
        auto back = gzipDecompress(gzipCompress(data));
        ASSERT_TRUE(back.has_value()) << data.size();
        EXPECT_EQ(*back, data);
    }
}

TEST_F(GzipInterop, systemGunzipReadsOurMember)
{
    std::string data = samplePayload();
    writeFile(dir / "ours.gz", gzipCompress(data, GzipHeader{4, 3}));
    // gunzip checks the CRC and the length in the trailer itself, so status 0 already vouches for
    // those before the bytes are compared.
    ASSERT_EQ(shell("gunzip -c '" + (dir / "ours.gz").string() + "' > '" + (dir / "out").string() + "'"), 0);
    EXPECT_EQ(readFile(dir / "out"), data);
}

TEST_F(GzipInterop, memberWithStoredFileNameFromSystemGzipReadsBack)
{
    std::string data = samplePayload();
    writeFile(dir / "lesson.json", data);
    // gzip gets the file by name and not through standard input, since only then does it have a
    // name to store.
    ASSERT_EQ(shell("cd '" + dir.string() + "' && gzip -N -c lesson.json > named.gz"), 0);
    std::string member = readFile(dir / "named.gz");
    // Guards the index below: the flags are byte 3 of a ten-byte header.
    ASSERT_GT(member.size(), 10u);
    // Bit 0x08 says a file name follows the header. Without it the test would pass without ever
    // skipping a name.
    ASSERT_TRUE(member[3] & 0x08) << "gzip stored no file name";
    auto back = gzipDecompress(member);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, data);
}

// A member with every optional header field, built by hand (gzip writes no FHCRC).
std::string memberWithAllHeaderFields(std::string_view data, bool goodHeaderCrc = true)
{
    // The new member reuses the first ten bytes and everything after them from a plain one, which
    // works because gzipCompress writes no optional fields. The trailer stays valid, as it covers
    // the uncompressed data and not the header.
    std::string plain = gzipCompress(data);
    std::string header = plain.substr(0, 10);
    // The bits stand for FHCRC, FEXTRA, FNAME and FCOMMENT. The fields must follow in the order
    // extra, name, comment, header CRC, whatever the order of the bits.
    header[3] = 0x02 | 0x04 | 0x08 | 0x10;
    // The explicit length keeps the zero byte, at which a plain C string would end. The literal is
    // split because a, b and c are hex digits and would otherwise join the escape.
    header += std::string("\x03\x00" "abc", 5); // FEXTRA, XLEN 3
    // Nine bytes are the eight characters of the name and the zero that ends it; the comment below
    // counts its own zero in the same way.
    header += std::string("name.txt\0", 9);
    header += std::string("a comment\0", 10);
    // The header CRC is the low half of the CRC-32 over all header bytes before it, so it can be
    // taken only once the flags and the other fields are in place.
    uint32_t hcrc = crc32(header) & 0xFFFF;
    if (!goodHeaderCrc)
        hcrc ^= 1;
    // Low byte first: a value of 0x1234 is stored as 34 12.
    header.push_back(static_cast<char>(hcrc & 0xFF));
    header.push_back(static_cast<char>(hcrc >> 8));
    return header + plain.substr(10);
}

TEST(Gzip, optionalHeaderFieldsAreSkippedAndHeaderCrcChecked)
{
    auto back = gzipDecompress(memberWithAllHeaderFields("payload"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, "payload");

    EXPECT_FALSE(gzipDecompress(memberWithAllHeaderFields("payload", false)).has_value());
    // The header CRC is correct here, so the refusal comes from the option alone.
    EXPECT_FALSE(gzipDecompress(memberWithAllHeaderFields("payload"), {.acceptHeaderCrc = false}).has_value());
    // Refusing FHCRC leaves the other fields accepted.
    EXPECT_TRUE(gzipDecompress(gzipCompress("payload"), {.acceptHeaderCrc = false}).has_value());
}

TEST(Gzip, damagedMembersGiveNothing)
{
    const std::string good = gzipCompress(samplePayload());
    // Returns a damaged copy and leaves the good member alone. XOR with a nonzero value always
    // changes the byte: 0x1F becomes 0x45.
    auto flipped = [&](std::size_t at) {
        std::string s = good;
        s[at] = static_cast<char>(s[at] ^ 0x5A);
        return s;
    };
    struct Case {
        const char* what;
        std::string member;
    };
    // The trailer is the last eight bytes, four of CRC and then four of ISIZE, so size - 8 hits
    // the CRC and size - 1 the top byte of the length. Cutting three bytes leaves a trailer of
    // five. Byte 2 is the compression method and byte 3 the flags.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"header only", good.substr(0, 10)},
        {"cut in the body", good.substr(0, good.size() / 2)},
        {"cut in the trailer", good.substr(0, good.size() - 3)},
        {"bad magic", flipped(0)},
        {"not deflate", flipped(2)},
        {"reserved flag", [&] { std::string s = good; s[3] = '\x20'; return s; }()},
        {"FNAME without its end", [&] { std::string s = good.substr(0, 10) + "name"; s[3] = '\x08'; return s; }()},
        {"flipped body byte", flipped(12)},
        {"wrong CRC", flipped(good.size() - 8)},
        {"wrong ISIZE", flipped(good.size() - 1)},
        {"bytes after the member", good + "garbage"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(gzipDecompress(c.member).has_value()) << c.what;
}

TEST(Gzip, uncheckedTrailerStillDecodesAWrongCrc)
{
    std::string member = gzipCompress("hello");
    // Both halves of the trailer are damaged, the CRC here and the length on the next line, so
    // decoding has to pass over both. The truncated member at the end keeps only two bytes of the
    // body, which can't complete the stream.
    member[member.size() - 8] ^= 0x01;
    member[member.size() - 1] ^= 0x01;
    ASSERT_FALSE(gzipDecompress(member).has_value());
    auto back = gzipDecompress(member, {.checkTrailer = false});
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, "hello");
    // A damaged body is still refused.
    EXPECT_FALSE(gzipDecompress(member.substr(0, 12), {.checkTrailer = false}).has_value());
}

TEST(Gzip, outputBeyondTheBoundIsRefused)
{
    std::string member = gzipCompress(std::string(100'000, 'z'));
    // The bound is inclusive: 100,000 bytes of output pass a bound of 100,000 and fail one of
    // 99,999.
    EXPECT_FALSE(gzipDecompress(member, {.maxOutput = 99'999}).has_value());
    EXPECT_TRUE(gzipDecompress(member, {.maxOutput = 100'000}).has_value());
}

TEST(Deflate, rawRoundTripAndBound)
{
    std::string data = samplePayload();
    std::string packed = deflateRaw(data, 9);
    EXPECT_LT(packed.size(), data.size());
    auto back = inflateRaw(packed);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, data);

    EXPECT_FALSE(inflateRaw(packed, data.size() - 1).has_value());
    EXPECT_FALSE(inflateRaw(packed.substr(0, packed.size() / 2)).has_value());
    // The three lowest bits of 0xFF announce a final block of type 3, which deflate reserves, so
    // the stream is invalid from its first byte.
    EXPECT_FALSE(inflateRaw("\xff\xff\xff\xff").has_value());
    EXPECT_FALSE(inflateRaw("").has_value());
    // A zlib-wrapped stream is not raw deflate.
    EXPECT_FALSE(inflateRaw(std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)).has_value());
}

TEST(Crc32, matchesTheStandardCheckValue)
{
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    // With no input the all-ones start value meets the final inversion unchanged, which leaves
    // zero.
    EXPECT_EQ(crc32(""), 0u);
}

TEST(Base64, rfc4648Vectors)
{
    // Lengths 0 to 6 go through each padding form: one or four bytes end in "==", two or five in
    // "=", and three or six need none.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(base64Encode(plain), encoded);
        EXPECT_EQ(base64Decode(encoded), std::optional<std::string>(plain)) << encoded;
    }
}

TEST(Base64, nonAsciiTextAndAllBytesRoundTrip)
{
    std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xE6\x95\xB0\xE5\xAD\xA6 \xE2\x9C\x93 \xF0\x9F\x8E\x89";
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    for (const auto& bytes : {text, all}) {
        std::string encoded = base64Encode(bytes);
        // The 256 bytes encode to 344 characters, long enough for an encoder that wraps its lines
        // to be noticed.
        EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(base64Decode(encoded), std::optional<std::string>(bytes));
    }
    EXPECT_EQ(base64Encode("\xC3\xBC"), "w7w=");
}

TEST(Base64, whitespaceIsSkippedAndBadTextRefused)
{
    EXPECT_EQ(base64Decode(" Zm9v\r\nYmFy\t"), std::optional<std::string>("foobar"));
    EXPECT_EQ(base64Decode("Zm8=\n"), std::optional<std::string>("fo"));
    // These cover missing padding, a lone character, foreign characters, the URL alphabet's "-"
    // and "_", data after padding, and padding alone. "Zh==" carries a nonzero bit beyond its
    // single byte, where "Zg==" has only zeros there.
    for (const char* bad : {"Zg=", "Zg", "Z", "Zm9v!", "Zm9-", "Zm9_", "Zg==Zg==", "====", "Zh=="})
        EXPECT_FALSE(base64Decode(bad).has_value()) << bad;
}

TEST(Sha256, knownDigests)
{
    // The comparison is on text, so the digits must be lower case.
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

} // namespace

// The result is the offset of the first bracket that goes deeper than the limit, or nothing. In
// the third case the brace at offset 0 is level 1 and the 63rd square bracket, at offset 67, is
// level 64, so offset 68 is the first beyond. The scan doesn't need balanced text. An escaped
// quote leaves the string open, and closing brackets give their levels back.
TEST(JsonNesting, countsBracketsOutsideStringsOnly)
{
    const std::string deep = std::string(64, '[') + std::string(64, ']');
    const std::vector<std::pair<std::string, std::optional<size_t>>> cases = {
        {deep, std::nullopt},
        {"[" + deep + "]", size_t(64)},
        {"{\"a\":" + std::string(65, '[') + "}", size_t(68)},
        {"[\"" + std::string(100, '[') + "\"]", std::nullopt},
        {"[\"\\\"" + std::string(100, '{') + "\"]", std::nullopt},
        {deep + std::string(64, '{'), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, beyond] : cases)
        EXPECT_EQ(jsonNestingBeyond(text, 64), beyond) << text;
}

// The one parse of outside JSON refuses what passes either bound, whatever
// the text around it, and keeps what a real document holds.
TEST(JsonText, parsesWithinTheBoundsOfDepthAndSize)
{
    using qv::platform::JsonBounds;
    using qv::platform::parseJson;
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    // Three levels and 16 bytes. The first small document has 15 bytes and three levels and
    // passes; the second has 17 bytes and four levels and breaks both bounds.
    const JsonBounds small{3, 16};
    const struct {
        std::string text;
        JsonBounds bounds;
        bool parses;
    } cases[] = {
        {nested(64), {}, true},
        {nested(65), {}, false},
        {nested(100000), {}, false},
        {R"({"a":[{"b":1}]})", small, true},
        {R"({"a":[{"b":[1]}]})", small, false},
        {R"({"a":"[[[[[[[["})", small, true}, // nesting inside a string is only text
        {R"(["0123456789abcd"])", small, false},  // 18 bytes
        {R"({"a":)", {}, false},
        {"", {}, false},
    };
    for (const auto& c : cases) {
        // Shortened because one of the texts is 200,000 characters long.
        SCOPED_TRACE(c.text.substr(0, 40));
        // A refused text comes back as a discarded value and not as an exception, so one
        // comparison serves both outcomes.
        EXPECT_EQ(!parseJson(c.text, c.bounds).is_discarded(), c.parses);
    }
    EXPECT_EQ(parseJson(R"({"a":[1,"x"]})")["a"][1], "x");
}
