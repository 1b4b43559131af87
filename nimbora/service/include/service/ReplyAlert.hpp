#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "service/Models.hpp"
#include "service/ReplyDecoding.hpp"
#include "service/RequestForm.hpp"
#include "ui/Binding.hpp"

// The handling every account and profile request shares: the reply's records go into the screen's
// state, the busy overlay goes, and the screen's "Notification" alert comes up with the service's
// message. Screens hand in bindings to their own state:
//
//   sendRequest(resetPassURL(), {{"emailaddress", email}}, alertReplyHandler(replyState()));
namespace nimbora {

// The screen state the handler writes (the screen's own slots).
struct ReplyAlertState {
    ui::Binding<bool> isLoading;
    ui::Binding<std::string> alertMessage;
    ui::Binding<bool> alertFlag; // the flag presenting the alert this request reports in
    ui::Binding<std::string> responseCode;
    ui::Binding<std::string> responseMessage;
    ui::Binding<std::string> testData; // the last reply text that was valid UTF-8
};

// Shown when no reply so far carried a message.
inline constexpr std::string_view fallbackAlertMessage = "Please click ok and try register again";

// Runs on the main thread. `decodeAndApply` decodes the body and copies each record into the
// screen's state; a body that does not decode leaves the state as it was.
void handleReply(const ReplyAlertState& state, const ReplyOutcome& outcome,
                 const std::function<void(std::string_view body)>& decodeAndApply);

// Writes "Error decoding JSON: " and the description.
void reportDecodingError(const DecodingError& error);

// The handler of one request: decodes the body as an array of Record and hands each record, in
// array order, to `applyRecord` (so the last one's values remain).
template <class Record>
ReplyHandler replyAlertHandler(ReplyAlertState state, std::function<void(const Record&)> applyRecord) {
    return [state = std::move(state), applyRecord = std::move(applyRecord)](const ReplyOutcome& outcome) {
        handleReply(state, outcome, [&](std::string_view body) {
            DecodeResult<Record> reply = decodeReply<Record>(body);
            if (!reply) {
                reportDecodingError(reply.error());
                return;
            }
            for (const Record& record : reply.records()) {
                applyRecord(record);
            }
        });
    };
}

// The AlertModel variant: `id` becomes the response code, `message` the response message.
ReplyHandler alertReplyHandler(const ReplyAlertState& state);

} // namespace nimbora
