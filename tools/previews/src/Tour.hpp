#pragma once

#include "PreviewHost.hpp"

namespace nimbora::previews {

// Goes through the app as a user would, from the logged-out shell through the account screens,
// a login, the dashboard, the side menu, the tabs and the profile screens, and shoots each screen
// in each state worth a look.
void tour(PreviewHost& app);

} // namespace nimbora::previews
