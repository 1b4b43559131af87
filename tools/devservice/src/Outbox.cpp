/*
 * Delivers mail by writing each message to a file of its own in the outbox directory. deliver
 * creates the directory when needed and returns the file's path; a failed write throws.
 */
#include "devservice/Outbox.hpp"

#include "devservice/PasswordHash.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace devservice {

Outbox::Outbox(std::filesystem::path directory) : dir(std::move(directory)) {}

std::filesystem::path Outbox::deliver(const std::string& to, const std::string& subject, const std::string& body) {
    std::filesystem::create_directories(dir);
    ::chmod(dir.c_str(), 0700);
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    // The random part, 8 hex digits from 4 bytes, separates messages written in the same second.
    // O_EXCL below refuses a name that is already taken instead of overwriting that message.
    auto file = dir / (std::to_string(seconds) + "-" + randomHex(4) + ".eml");
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    std::string message = "To: " + to + "\nSubject: " + subject + "\n\n" + body + "\n";
    std::size_t written = 0;
    // write may take only part of the message, so the loop continues from the bytes already
    // written. An interrupted call is simply repeated.
    while (written < message.size()) {
        ssize_t n = ::write(fd, message.data() + written, message.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return file;
}

} // namespace devservice
