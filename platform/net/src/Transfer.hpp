#pragma once

#include "TrustStore.hpp"
#include "net/Session.hpp"

#include "Curl.hpp"

#include <chrono>
#include <functional>
#include <string>
#include <utility>

namespace net::detail {

using Clock = std::chrono::steady_clock;

// One request's libcurl easy handle and what it has received so far. Made on the thread that
// resumes the task; after that used only by the session's network thread.
class Transfer {
public:
    Transfer(Request request, CompletionHandler handler, const TrustStore& trust);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return easy; }
    // An error that ends the transfer before it starts (the configured trust could not be built).
    const std::optional<Error>& setupError() const { return unstartable; }
    // When the transfer will have been idle for longer than the request's time-out.
    Clock::time_point idleDeadline() const;

    // The call of the handler with the outcome libcurl reported; run it on the callback queue.
    std::function<void()> completion(CURLcode result);
    // The call of the handler with an error of the session's own (time-out, cancellation).
    std::function<void()> completion(ErrorCode code, std::string detail = {});

private:
    static std::size_t onBody(char* bytes, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* bytes, std::size_t size, std::size_t count, void* self);
    void configure(const TrustStore& trust);
    std::pair<ErrorCode, std::string> failure(CURLcode result) const;
    std::string currentURL() const;

    CURL* easy;
    curl_slist* fields = nullptr;
    Request request;
    CompletionHandler handler;
    std::optional<Error> unstartable;
    Data body;
    HeaderFields receivedFields;
    bool bodyTooLarge = false;
    Clock::time_point lastActivity = Clock::now();
    char errorText[CURL_ERROR_SIZE] = {};
};

} // namespace net::detail
