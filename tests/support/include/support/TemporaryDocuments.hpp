#pragma once

#include <filesystem>

namespace support {

// A documents folder of the test's own: made in the system's temporary folder and named in
// NIMBORA_DOCUMENTS_DIR while it lives, then removed with everything in it.
//
//   support::TemporaryDocuments documents;
//   SQliteLogin store; // opens documents.path() / "nimbora_db.sqlite"
class TemporaryDocuments {
public:
    TemporaryDocuments(); // throws std::runtime_error when the folder cannot be made
    ~TemporaryDocuments();
    TemporaryDocuments(const TemporaryDocuments&) = delete;
    TemporaryDocuments& operator=(const TemporaryDocuments&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};

} // namespace support
