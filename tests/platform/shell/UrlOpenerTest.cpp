/*
 * Checks which addresses UrlOpener accepts and that open() reports false for refused ones.
 */
#include <gtest/gtest.h>

#include "platform/shell/UrlOpener.h"

using namespace qv::platform;

TEST(UrlOpener, takesOnlyPlainHttpAddresses)
{
    // The scheme is matched without regard to case.
    for (const char* ok : {"http://example.org", "https://example.org/a?b=c#d", "HTTPS://Example.org/"})
        EXPECT_TRUE(UrlOpener::isAllowed(ok)) << ok;

    // Besides other schemes, an address fails for a missing host, a blank or line break inside it,
    // or anything before the scheme.
    for (const char* refused : {"file:///etc/passwd", "javascript:x", "", "http://", "https:///etc/passwd",
                                "ftp://example.org", "mailto:a@example.org", "http://exa mple.org",
                                "https://example.org/\n--help", "-https://example.org", "httpx://example.org",
                                " https://example.org"})
        EXPECT_FALSE(UrlOpener::isAllowed(refused)) << refused;
}

TEST(UrlOpener, refusedAddressesAreNeverHandedOn)
{
    EXPECT_FALSE(UrlOpener::open("file:///etc/passwd"));
    EXPECT_FALSE(UrlOpener::open("javascript:x"));
}
