#pragma once

#include <filesystem>

namespace foundation {

// The app's documents directory: $NIMBORA_DOCUMENTS_DIR when set (tests), else
// $XDG_DATA_HOME/nimbora/Documents (default ~/.local/share/nimbora/Documents). Created on first use;
// read from the environment on every call, so tests can point it elsewhere.
std::filesystem::path documentsDirectory();

} // namespace foundation
