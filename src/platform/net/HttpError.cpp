/*
 * Turns a libcurl result code into an HttpError, and an HttpError into one line of text. fromCurl
 * takes kind and code as a pair from the single switch in classify, so the two cannot disagree,
 * and stores the raw curl number beside them for describe to print. Nothing here keeps state
 * between calls.
 */
#include "platform/net/HttpError.h"

#include <curl/curl.h>

namespace qv::platform {

namespace {

struct Class {
    HttpErrorKind kind;
    HttpErrorCode code;
};

// Takes an int because HttpError.h does not include curl; the cast back lets the labels be curl's
// own names. No label leads to DeviceFull or RefusedHeader, so an error with one of those is not
// built through fromCurl.
Class classify(int curlCode)
{
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_COULDNT_CONNECT:
        return {HttpErrorKind::Io, HttpErrorCode::CouldNotConnect};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return {HttpErrorKind::Io, HttpErrorCode::HostNotFound};
    case CURLE_OPERATION_TIMEDOUT:
        return {HttpErrorKind::Io, HttpErrorCode::TimedOut};
    // curl gives this code when a write callback takes fewer bytes than it was offered, so it
    // tells of the receiving side here and not of the network.
    case CURLE_WRITE_ERROR:
        return {HttpErrorKind::Io, HttpErrorCode::WriteFailed};
    case CURLE_URL_MALFORMAT:
        return {HttpErrorKind::Io, HttpErrorCode::BadUrl};
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_TOO_MANY_REDIRECTS:
        return {HttpErrorKind::Io, HttpErrorCode::TransferFailed};
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Only http and https are enabled, so curl refusing a scheme is our
        // policy speaking, not a network failure.
        return {HttpErrorKind::Security, HttpErrorCode::RefusedScheme};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return {HttpErrorKind::Security, HttpErrorCode::Certificate};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
        return {HttpErrorKind::Security, HttpErrorCode::Tls};
    // Codes not named above, CURLE_OK included, end here with id 1099, so a code this switch does
    // not know still gives a valid error.
    default:
        return {HttpErrorKind::Io, HttpErrorCode::OtherIo};
    }
}

} // namespace

HttpError HttpError::fromCurl(int curlCode, std::string message, std::string url)
{
    Class c = classify(curlCode);
    // The caller's own message wins; curl's fixed text for the code only fills an empty one.
    if (message.empty())
        message = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    return HttpError{c.kind, c.code, curlCode, std::move(message), std::move(url)};
}

// A time-out with message "m" and url "u" reads "I/O error 1003 (curl 28): m [u]".
std::string HttpError::describe() const
{
    std::string text = kind == HttpErrorKind::Security ? "security error " : "I/O error ";
    text += std::to_string(id());
    if (curlCode != 0)
        text += " (curl " + std::to_string(curlCode) + ")";
    text += ": " + message;
    if (!url.empty())
        text += " [" + url + "]";
    return text;
}

} // namespace qv::platform
