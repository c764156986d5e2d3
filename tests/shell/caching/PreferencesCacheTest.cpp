/*
 * Tests the cache that keeps its entries in a preference store on disk. An adapter that owns both
 * file and store lets the shared contract suite run on it; the fixture tests below build store and
 * cache themselves, so that they can reopen the file or write raw entries past the cache. An
 * expiry is kept as a second entry beside the value, and much of what is tested here is that the
 * two stay in step. Time comes from a virtual clock installed for each test.
 */
#include "shell/caching/PreferencesCache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/platform/Storage.h"
#include "foundation/caching/CacheContract.h"
#include "foundation/time/Clock.h"
#include "shell/caching/ExpiredEntries.h"

namespace Zentor::Tidereach::Game {

/// A cache together with the store file it writes to, for the contract suite.
class PreferencesCacheOnFile final : public Commons::CacheBase {
public:
    // The process id keeps parallel test runs apart, and the object's address keeps apart
    // instances that are alive at the same time in one process.
    PreferencesCacheOnFile()
        : _file(std::filesystem::temp_directory_path() /
                ("preferences-cache-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json")),
          _store(_file),
          _cache(_store) {}
    ~PreferencesCacheOnFile() override { std::filesystem::remove(_file); }
    // A copy would hold the same path, and the first of the two to be destroyed would remove the
    // file under the other.
    PreferencesCacheOnFile(const PreferencesCacheOnFile&) = delete;
    PreferencesCacheOnFile& operator=(const PreferencesCacheOnFile&) = delete;

    void SetValue(const std::string& key, boost::json::value value,
                  std::optional<Commons::TimeSpan> expiration) override {
        _cache.SetValue(key, std::move(value), expiration);
    }
    std::optional<boost::json::value> GetValue(const std::string& key) override { return _cache.GetValue(key); }
    std::int64_t Increment(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override {
        return _cache.Increment(key, offset, expiration, initialValue);
    }
    std::int64_t Decrement(const std::string& key, std::int64_t offset, std::optional<Commons::TimeSpan> expiration,
                           std::int64_t initialValue) override {
        return _cache.Decrement(key, offset, expiration, initialValue);
    }
    void Delete(const std::string& key) override { _cache.Delete(key); }
    bool ContainsKey(const std::string& key) override { return _cache.ContainsKey(key); }
    bool Lock(const std::string& key, const std::string& token, Commons::TimeSpan expiration) override {
        return _cache.Lock(key, token, expiration);
    }
    void Release(const std::string& key, const std::string& token) override { _cache.Release(key, token); }
    bool IsHealthy() override { return _cache.IsHealthy(); }

private:
    // The order of these three matters: members are initialised in the order of declaration, the
    // store is opened on the file's path and the cache is built on the store.
    std::filesystem::path _file;
    Engine::PreferenceStore _store;
    PreferencesCacheWrapper _cache;
};

}  // namespace Zentor::Tidereach::Game

namespace Zentor::Commons {
INSTANTIATE_TYPED_TEST_SUITE_P(PreferencesCache, CacheContract,
                               ::testing::Types<Tidereach::Game::PreferencesCacheOnFile>);
}  // namespace Zentor::Commons

namespace Zentor::Tidereach::Game {
namespace {

class PreferencesCacheTest : public ::testing::Test {
protected:
    void SetUp() override { Commons::Clock::Install(Clock); }
    void TearDown() override {
        Commons::Clock::Install(nullptr);
        // The file name differs only by process, so a file left here would hand its entries to the
        // next test.
        std::filesystem::remove(File);
    }

    std::shared_ptr<Commons::VirtualClock> Clock =
        std::make_shared<Commons::VirtualClock>(Commons::DateTime(2030, 1, 1).Ticks());
    std::filesystem::path File =
        std::filesystem::temp_directory_path() / ("preferences-cache-test-" + std::to_string(::getpid()) + ".json");
};

TEST_F(PreferencesCacheTest, ValuesAndExpirySurviveARestartOfTheStore) {
    {
        // The inner scope ends the first store and cache, so what the second pair reads can only
        // come from the file.
        Engine::PreferenceStore store(File);
        PreferencesCacheWrapper cache(store);
        cache.Set("offer", std::string("daily"), Commons::TimeSpan::FromSeconds(10));
        cache.Set("gems", 40);
        store.Save();
        // The expiry lies under the key with "_ExpirationDate" added, as a UTC time: the clock
        // starts at 2030-01-01 00:00:00, and 10 seconds later is 00:00:10.
        EXPECT_EQ(store.GetString("offer_ExpirationDate"), "2030-01-01T00:00:10.0000000Z");
    }
    Engine::PreferenceStore store(File);
    PreferencesCacheWrapper cache(store);
    EXPECT_EQ(cache.Get<std::string>("offer"), "daily");
    EXPECT_EQ(cache.Get<int>("gems"), 40);
    // Exactly the 10 seconds given: an entry counts as expired at the moment of its expiry, not
    // only after it.
    Clock->Advance(Commons::TimeSpan::FromSeconds(10).Ticks());
    EXPECT_EQ(cache.Get<std::string>("offer"), "");
    EXPECT_EQ(cache.Get<int>("gems"), 40);
}

TEST_F(PreferencesCacheTest, AnExpiredEntryStaysAndItsCounterCountsOnFromZero) {
    Engine::PreferenceStore store(File);
    PreferencesCacheWrapper cache(store);
    Testing::ExpectExpiredEntriesStayAndCountFromZero(cache, *Clock);
}

TEST_F(PreferencesCacheTest, AnOldExpiryNeverGovernsALaterValue) {
    Engine::PreferenceStore store(File);
    PreferencesCacheWrapper cache(store);
    cache.Set("k", 1, Commons::TimeSpan::FromSeconds(1));
    // Replacing the value has to remove the stored expiry too, or 2 would read as the default once
    // the first second has passed.
    cache.Set("k", 2);
    Clock->Advance(Commons::TimeSpan::FromSeconds(5).Ticks());
    EXPECT_EQ(cache.Get<int>("k"), 2);

    cache.Set("j", 1, Commons::TimeSpan::FromSeconds(1));
    cache.Delete("j");
    // Looks into the store itself, since the cache does not show whether the second entry went
    // with the value.
    EXPECT_FALSE(store.HasKey("j_ExpirationDate"));
    cache.Set("j", 3);
    Clock->Advance(Commons::TimeSpan::FromSeconds(5).Ticks());
    EXPECT_EQ(cache.Get<int>("j"), 3);
}

// Each round adds 2 and takes 1 away, so four threads of 100 rounds must end at 4 * 100 * 1 = 400.
// An update lost between reading and writing would shift the sum.
TEST_F(PreferencesCacheTest, CountersStayExactWhenThreadsCountAtOnce) {
    Engine::PreferenceStore store(File);
    PreferencesCacheWrapper cache(store);
    cache.Set("pity", std::int64_t{0});
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&cache] {
            for (int round = 0; round < 100; ++round) {
                cache.Increment("pity", 2, std::nullopt, 0);
                cache.Decrement("pity", 1, std::nullopt, 0);
                // The result is not needed; the read only runs among the writes of the other
                // threads.
                cache.Get<std::int64_t>("pity");
            }
        });
    }
    // All threads must be joined before the final read, and before the vector goes: destroying a
    // joinable std::thread ends the process.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(cache.Get<std::int64_t>("pity"), 400);
}

TEST_F(PreferencesCacheTest, DamagedEntriesRaiseClearErrors) {
    Engine::PreferenceStore store(File);
    PreferencesCacheWrapper cache(store);
    // Written straight to the store, because Set would turn the text into a valid JSON string.
    store.SetString("broken", "{not json");
    EXPECT_THROW(cache.Get<int>("broken"), Commons::FormatException);
    store.SetString("late", "1");
    // The value is sound but its expiry is not in the form the cache writes. Get and Increment
    // both need the expiry and so both throw.
    store.SetString("late_ExpirationDate", "01/02/2030 10:00:00");
    EXPECT_THROW(cache.Get<int>("late"), Commons::FormatException);
    EXPECT_THROW(cache.Increment("late", 1, std::nullopt, 0), Commons::FormatException);
    EXPECT_TRUE(cache.ContainsKey("late")) << "whether the key is there needs no expiry";
    cache.Set("name", std::string("text"));
    EXPECT_THROW(cache.Increment("name", 1, std::nullopt, 0), Commons::InvalidCastException);
    // The failed increment must leave the stored text as it was.
    EXPECT_EQ(cache.Get<std::string>("name"), "text");
    EXPECT_THROW(cache.Set("", 1), Commons::ArgumentException);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
