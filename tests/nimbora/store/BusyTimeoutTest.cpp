#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "StoreFixture.hpp"
#include "store/SQliteLogin.hpp"

namespace nimbora {
namespace {

using testing::RawDatabase;
using testing::StoreTest;

// The default file system wrapped so that the test learns when a connection goes to sleep waiting
// for a lock: the writer then lets go of the lock knowing that the other connection met it.
class LockWaitSignal {
public:
    LockWaitSignal() {
        base = sqlite3_vfs_find(nullptr);
        shim = *base;
        shim.zName = "nimbora-lock-wait-signal";
        shim.xSleep = &sleep;
        sqlite3_vfs_register(&shim, 1);
    }
    ~LockWaitSignal() {
        sqlite3_vfs_register(base, 1);
        sqlite3_vfs_unregister(&shim);
        std::lock_guard lock(mutex);
        waited = false;
        finished = false;
    }

    // Blocks until a connection sleeps on a lock or the operation under test has finished;
    // returns whether it slept.
    static bool awaitWaitOrFinish() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [] { return waited || finished; });
        return waited;
    }
    static void markFinished() {
        std::lock_guard lock(mutex);
        finished = true;
        changed.notify_all();
    }

private:
    static int sleep(sqlite3_vfs*, int microseconds) {
        {
            std::lock_guard lock(mutex);
            waited = true;
        }
        changed.notify_all();
        return base->xSleep(base, microseconds);
    }

    static inline sqlite3_vfs* base = nullptr;
    static inline sqlite3_vfs shim{};
    static inline std::mutex mutex;
    static inline std::condition_variable changed;
    static inline bool waited = false;
    static inline bool finished = false;
};

TEST_F(StoreTest, AnInsertWaitsForAnotherConnectionsWriteInsteadOfFailing) {
    LockWaitSignal signal;
    auto store = std::make_shared<SQliteLogin>();
    RawDatabase writer(databaseFile());
    writer.exec("BEGIN IMMEDIATE");
    writer.exec("INSERT INTO UserTable (userid,fullname,phonenumber,emailaddress,dateofbirth,gender,registerdate) "
                "VALUES ('1','Writer','0','w@example.com','2000-01-01','1','2024-01-01')");
    console.clear();

    std::thread login([store] {
        store->insert("17", "Ada", "0", "ada@example.com", "1990-12-10", "2", "2024-01-05");
        LockWaitSignal::markFinished();
    });
    const bool waited = LockWaitSignal::awaitWaitOrFinish();
    writer.exec("COMMIT");
    login.join();

    EXPECT_TRUE(waited) << "the insert gave up at once on the locked file";
    EXPECT_THAT(console.lines(), ::testing::ElementsAre("Successfully inserted row."));
    const auto rows = store->read();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fullname, "Writer");
    EXPECT_EQ(rows[1].fullname, "Ada");
}

} // namespace
} // namespace nimbora
