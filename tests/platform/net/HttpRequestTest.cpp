/*
 * Checks HttpRequest::encodeForm against exact bodies, with field order and empty values included.
 */
#include <gtest/gtest.h>

#include "platform/net/HttpRequest.h"

using namespace qv::platform;

TEST(HttpRequest, formEncodingEscapesEveryReservedByte)
{
    struct Case {
        HttpFields fields;
        std::string body;
    };
    // Escaping goes byte by byte, so é gives %C3%A9 and a literal %25 gives %2525. The explicit
    // length 3 keeps the NUL.
    const Case cases[] = {
        {{{"req", "H4sIAAAA+/9="}}, "req=H4sIAAAA%2B%2F9%3D"},
        {{{"field", "a+b=c&d é"}}, "field=a%2Bb%3Dc%26d%20%C3%A9"},
        {{{"keep", "AZaz09-._~"}}, "keep=AZaz09-._~"},
        {{{"a b", "x"}, {"empty", ""}, {"n", "%25"}}, "a%20b=x&empty=&n=%2525"},
        {{{"ctl", std::string("\r\n\0", 3)}}, "ctl=%0D%0A%00"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpRequest::encodeForm(c.fields), c.body);
}
