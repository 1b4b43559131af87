/*
 * Turns a request's outcome into screen state: a transport error is logged and ends the busy state
 * without an alert, while a reply is stored as text, decoded, and reported in the alert.
 */
#include "service/ReplyAlert.hpp"

#include "foundation/Console.hpp"
#include "foundation/PercentEncoding.hpp"

namespace nimbora {

void reportDecodingError(const DecodingError& error) {
    foundation::console("Error decoding JSON: " + error.description);
}

void handleReply(const ReplyAlertState& state, const ReplyOutcome& outcome,
                 const std::function<void(std::string_view body)>& decodeAndApply) {
    if (outcome.error) {
        foundation::console("Error: " + outcome.error->localizedDescription());
        state.isLoading = false;
        return;
    }
    if (outcome.data) {
        std::string text(bodyText(*outcome.data));
        if (foundation::isValidUtf8(text)) {
            state.testData = std::move(text);
        }
    }
    // A body that was not UTF-8 leaves the previous reply text in place, and that is what is decoded.
    std::string body = state.testData.get();
    if (!foundation::isValidUtf8(body)) {
        foundation::console("Error: Cannot convert JSON string to Data");
        state.isLoading = false;
        return;
    }
    // Must run before responseMessage is read, since applying the records fills it. After a failed
    // decode the alert shows the message of an earlier reply, or the fallback if there is none.
    decodeAndApply(body);
    state.isLoading = false;
    std::string message = state.responseMessage.get();
    // The text is set before the flag, so the alert comes up with its message already in place.
    state.alertMessage = message.empty() ? std::string(fallbackAlertMessage) : message;
    state.alertFlag = true;
}

ReplyHandler alertReplyHandler(const ReplyAlertState& state) {
    return replyAlertHandler<AlertModel>(state, [state](const AlertModel& record) {
        state.responseCode = record.id;
        state.responseMessage = record.message;
    });
}

} // namespace nimbora
