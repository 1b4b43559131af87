#pragma once

#include <filesystem>
#include <string>

namespace devservice {

// Stands in for outgoing e-mail: each message becomes a file that only its owner may read.
class Outbox {
public:
    explicit Outbox(std::filesystem::path directory);

    // Writes one message and returns its file.
    std::filesystem::path deliver(const std::string& to, const std::string& subject, const std::string& body);
    const std::filesystem::path& directory() const { return dir; }

private:
    std::filesystem::path dir;
};

} // namespace devservice
