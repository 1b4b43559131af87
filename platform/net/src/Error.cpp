/*
 * Turns a failed request into two texts: a short message chosen by the error code, and a longer
 * form that wraps this message with the code number, the failing URL and the transport detail. The
 * URL is stored as plain text and parsed only when a text is built, so an error can also carry one
 * that does not parse.
 */
#include "net/Error.hpp"

#include "net/URL.hpp"

namespace net {

Error::Error(ErrorCode code, std::string failingURL, std::string detail)
    : errorCode(code), url(std::move(failingURL)), transportDetail(std::move(detail)) {}

std::string Error::localizedDescription() const {
    switch (errorCode) {
    case ErrorCode::unknown: return "unknown error";
    case ErrorCode::cancelled: return "cancelled";
    case ErrorCode::badURL: return "bad URL";
    case ErrorCode::timedOut: return "The request timed out.";
    case ErrorCode::unsupportedURL: return "unsupported URL";
    case ErrorCode::cannotFindHost: return "A server with the specified hostname could not be found.";
    case ErrorCode::cannotConnectToHost: return "Could not connect to the server.";
    case ErrorCode::networkConnectionLost: return "The network connection was lost.";
    case ErrorCode::httpTooManyRedirects: return "too many HTTP redirects";
    case ErrorCode::badServerResponse: return "bad server response";
    case ErrorCode::cannotDecodeContentData: return "cannot decode raw data";
    case ErrorCode::cannotParseResponse: return "cannot parse response";
    case ErrorCode::secureConnectionRequired:
        return "The resource could not be loaded because a secure connection is required.";
    case ErrorCode::dataLengthExceedsMaximum: return "resource exceeds maximum size";
    case ErrorCode::secureConnectionFailed:
        return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case ErrorCode::serverCertificateUntrusted: {
        // The message names only the host. Text that does not parse as a URL is shown whole.
        auto parsed = URL::parse(url);
        return "The certificate for this server is invalid. You might be connecting to a server that is "
               "pretending to be \u201c" +
               (parsed ? parsed->host() : url) + "\u201d which could put your confidential information at risk.";
    }
    }
    // Reached only for a value outside the listed enumerators, as the switch has no default.
    return "unknown error";
}

std::string Error::description() const {
    std::string message = localizedDescription();
    std::string result = "Error Domain=NSURLErrorDomain Code=" + std::to_string(static_cast<int>(errorCode)) +
                         " \"" + message + "\" UserInfo={NSLocalizedDescription=" + message;
    // The printed URL goes through redactedText(), which hides query values, user info and the
    // fragment. Text that does not parse has no parts to redact, so both URL keys are omitted.
    if (auto parsed = URL::parse(url)) {
        std::string shown = parsed->redactedText();
        result += ", NSErrorFailingURLStringKey=" + shown + ", NSErrorFailingURLKey=" + shown;
    }
    if (!transportDetail.empty()) result += ", NSDebugDescription=" + transportDetail;
    return result + "}";
}

} // namespace net
