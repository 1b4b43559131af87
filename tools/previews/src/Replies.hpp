#pragma once

#include "support/FixtureServer.hpp"

namespace nimbora::previews {

// The signed-in user the replies describe.
inline constexpr const char* userEmail = "amani.otieno@example.com";
inline constexpr const char* userPassword = "Kilimani 2024";

// Scripts a reply on every path the app asks for, with bodies as the web service and the history
// service send them: one user with a medical record, a premium subscription and notifications,
// and readings of moderate air on a warm day.
void scriptReplies(support::FixtureServer& server);

} // namespace nimbora::previews
