#include "CurlErrors.hpp"

namespace net::detail {

ErrorCode errorCodeFor(CURLcode result) {
    switch (result) {
    case CURLE_URL_MALFORMAT: return ErrorCode::badURL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ErrorCode::cannotFindHost;
    case CURLE_COULDNT_CONNECT: return ErrorCode::cannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT: return ErrorCode::timedOut;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE: return ErrorCode::networkConnectionLost;
    // Only http and https URLs are requested and the transfer tells refused redirects apart itself,
    // so this is a reply that is not HTTP: no status line, an unknown version, a status that is no number.
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY: return ErrorCode::badServerResponse;
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3: return ErrorCode::cannotParseResponse;
    case CURLE_TOO_MANY_REDIRECTS: return ErrorCode::httpTooManyRedirects;
    case CURLE_FILESIZE_EXCEEDED: return ErrorCode::dataLengthExceedsMaximum;
    case CURLE_BAD_CONTENT_ENCODING: return ErrorCode::cannotDecodeContentData;
    case CURLE_PEER_FAILED_VERIFICATION: return ErrorCode::serverCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT: return ErrorCode::secureConnectionFailed;
    default: return ErrorCode::unknown;
    }
}

} // namespace net::detail
