/*
 * Checks how HttpError::fromCurl sorts libcurl result codes into a kind and a finer code. One
 * table drives one loop: each row is converted with an empty detail text and a fixed URL, then
 * kind, code, curlCode and message are compared. TLS, certificate and unsupported protocol
 * failures must come out as Security, the other rows as Io.
 */
#include <gtest/gtest.h>

#include <curl/curl.h>

#include "platform/net/HttpError.h"

using namespace qv::platform;

TEST(HttpError, curlFailuresAreToldApartIntoIoAndSecurity)
{
    struct Case {
        CURLcode curl;
        HttpErrorKind kind;
        HttpErrorCode code;
    };
    // Several curl codes may share one HttpErrorCode: a partial file, a receive error and an empty
    // reply all become TransferFailed, so curlCode has to keep the exact cause.
    const Case cases[] = {
        {CURLE_COULDNT_CONNECT, HttpErrorKind::Io, HttpErrorCode::CouldNotConnect},
        {CURLE_COULDNT_RESOLVE_HOST, HttpErrorKind::Io, HttpErrorCode::HostNotFound},
        {CURLE_OPERATION_TIMEDOUT, HttpErrorKind::Io, HttpErrorCode::TimedOut},
        {CURLE_PARTIAL_FILE, HttpErrorKind::Io, HttpErrorCode::TransferFailed},
        {CURLE_RECV_ERROR, HttpErrorKind::Io, HttpErrorCode::TransferFailed},
        {CURLE_GOT_NOTHING, HttpErrorKind::Io, HttpErrorCode::TransferFailed},
        {CURLE_WRITE_ERROR, HttpErrorKind::Io, HttpErrorCode::WriteFailed},
        {CURLE_URL_MALFORMAT, HttpErrorKind::Io, HttpErrorCode::BadUrl},
        {CURLE_OUT_OF_MEMORY, HttpErrorKind::Io, HttpErrorCode::OtherIo},
        {CURLE_SSL_CONNECT_ERROR, HttpErrorKind::Security, HttpErrorCode::Tls},
        {CURLE_SSL_CIPHER, HttpErrorKind::Security, HttpErrorCode::Tls},
        {CURLE_PEER_FAILED_VERIFICATION, HttpErrorKind::Security, HttpErrorCode::Certificate},
        {CURLE_SSL_CACERT_BADFILE, HttpErrorKind::Security, HttpErrorCode::Certificate},
        {CURLE_SSL_PINNEDPUBKEYNOTMATCH, HttpErrorKind::Security, HttpErrorCode::Certificate},
        {CURLE_UNSUPPORTED_PROTOCOL, HttpErrorKind::Security, HttpErrorCode::RefusedScheme},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curl);
        HttpError error = HttpError::fromCurl(c.curl, "", "http://host/x");
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.code, c.code);
        EXPECT_EQ(error.curlCode, c.curl);
        EXPECT_EQ(error.message, curl_easy_strerror(c.curl)); // curl's text when no detail came
    }
}
