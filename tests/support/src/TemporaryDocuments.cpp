/*
 * Ties a temporary folder and the environment variable that names it to one object's lifetime.
 */
#include "support/TemporaryDocuments.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace support {

TemporaryDocuments::TemporaryDocuments() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbora-documents-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so afterwards the pattern holds the folder's real
    // name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary documents folder from " + pattern);
    }
    folder = pattern;
    setenv("NIMBORA_DOCUMENTS_DIR", folder.c_str(), 1);
}

TemporaryDocuments::~TemporaryDocuments() {
    unsetenv("NIMBORA_DOCUMENTS_DIR");
    std::error_code ignored;
    // With an error code the removal reports failure without throwing from the destructor.
    std::filesystem::remove_all(folder, ignored);
}

} // namespace support
