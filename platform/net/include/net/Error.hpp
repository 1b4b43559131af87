#pragma once

#include <optional>
#include <string>

// Why a data task failed, in the phone's own words.
//
//   error.localizedDescription();  // "The request timed out."
//   error.description();           // Error Domain=NSURLErrorDomain Code=-1001 "The request timed out."
//                                  //   UserInfo={NSLocalizedDescription=..., NSErrorFailingURLStringKey=...}
namespace net {

// The codes the phone's URL loading system reports (NSURLErrorDomain).
enum class ErrorCode : int {
    unknown = -1,
    cancelled = -999,
    badURL = -1000,
    timedOut = -1001,
    unsupportedURL = -1002,
    cannotFindHost = -1003,
    cannotConnectToHost = -1004,
    networkConnectionLost = -1005,
    httpTooManyRedirects = -1007,
    badServerResponse = -1011,
    cannotDecodeContentData = -1016,
    cannotParseResponse = -1017,
    secureConnectionRequired = -1022,
    dataLengthExceedsMaximum = -1103,
    secureConnectionFailed = -1200,
    serverCertificateUntrusted = -1202,
};

class Error {
public:
    // `failingURL` is the URL text the task was for; `detail` what the transport said, if anything.
    Error(ErrorCode code, std::string failingURL, std::string detail = {});

    ErrorCode code() const { return errorCode; }
    const std::string& failingURL() const { return url; }
    // What the transport library said, e.g. "Failed to connect to 127.0.0.1 port 9: Connection refused".
    const std::string& detail() const { return transportDetail; }

    // One sentence for people: "Could not connect to the server."
    std::string localizedDescription() const;
    // The full printed form with domain, code and user info. The failing URL appears with its
    // query values and user information masked, since this text ends up in logs and queries
    // carry passwords and keys.
    std::string description() const;

private:
    ErrorCode errorCode;
    std::string url;
    std::string transportDetail;
};

} // namespace net
