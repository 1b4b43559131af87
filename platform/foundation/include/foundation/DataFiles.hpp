#pragma once

#include <filesystem>
#include <string_view>

// Where the program's read-only data (asset catalogue, map outlines, gazetteer) lies: beside an
// installed program, or where the build put it.
//
//   auto atlas = foundation::dataPath("world-atlas", NIMBORA_WORLD_ATLAS_DIR);
namespace foundation {

// `<prefix>/share/nimbora/<name>` when the running program is `<prefix>/bin/<program>` and that
// path exists (an installed tree, wherever it was moved); otherwise `buildDefault`, the file or
// folder in the source or build tree that the build recorded.
std::filesystem::path dataPath(std::string_view name, const std::filesystem::path& buildDefault);

} // namespace foundation
