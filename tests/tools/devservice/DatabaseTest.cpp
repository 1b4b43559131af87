#include "ServiceFixture.hpp"

#include "devservice/Database.hpp"

#include <sys/stat.h>

namespace devservice::test {

namespace {

mode_t permissions(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

// Sets the process's umask for one scope.
class Umask {
public:
    explicit Umask(mode_t mask) : previous(::umask(mask)) {}
    ~Umask() { ::umask(previous); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t previous;
};

} // namespace

// The files hold password hashes and medical details.
TEST(Database, CreatesItsFilesForTheOwnerAloneWhateverTheUmask) {
    for (mode_t mask : {mode_t{0022}, mode_t{0000}, mode_t{0277}}) {
        TempDir dir;
        auto path = dir.path() / "service.sqlite";
        Umask umask(mask);
        Database db(path.string());
        db.executeScript("CREATE TABLE t(x); INSERT INTO t VALUES(1);"); // the journal files exist from here on
        for (const char* suffix : {"", "-wal", "-shm"}) {
            mode_t mode = permissions(path.string() + suffix);
            EXPECT_EQ(mode, 0600u) << std::oct << "umask " << mask << ", file" << suffix << ", mode " << mode;
        }
    }
}

} // namespace devservice::test
