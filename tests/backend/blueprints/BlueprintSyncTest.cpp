/*
 * Checks how blueprint repositories combine a local JSON file with downloads from a backend. The
 * first read loads the file, asks the backend for records newer than the newest date found there,
 * merges the answer and saves the result. BlueprintBackend returns a prepared reply and records
 * each request target, while the fixture gives every test its own folder. Building another
 * repository over the same folder stands for a restart, since only the file carries over.
 */
#include "backend/blueprints/BlueprintClients.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "backend/http/LoopbackServer.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {
namespace BlueprintSyncTestFile {

using Commons::Testing::LoopbackServer;

/// A blueprint backend that answers the next sync with a fixed reply and remembers what it was asked.
class BlueprintBackend {
public:
    // The server is created in the body because its handler uses the mutex, status and reply,
    // which are declared after it.
    BlueprintBackend() {
        _server =
            std::make_unique<LoopbackServer>([this](const httplib::Request& request, httplib::Response& response) {
                std::scoped_lock lock(_mutex);
                // The raw target is kept, query and escapes included, because the tests compare
                // the exact encoding of dates and ids.
                _targets.push_back(request.target);
                response.status = _status;
                // An HTTP 204 response carries no body, so the reply text is ignored for that
                // status.
                if (_status != 204) {
                    response.set_content(_reply, "application/json");
                }
            });
    }
    // Status and reply change under one lock, so a request never sees a mix of old and new. The
    // answer stays in force for all later requests until the next call.
    void Answer(int status, std::string reply) {
        std::scoped_lock lock(_mutex);
        _status = status;
        _reply = std::move(reply);
    }
    std::vector<std::string> Targets() {
        std::scoped_lock lock(_mutex);
        return _targets;
    }
    HttpClientPointer Client() const {
        Commons::HttpClientSettings settings;
        settings.BaseAddress = _server->BaseAddress("/");
        return std::make_shared<Commons::JsonClient>(settings);
    }

private:
    std::unique_ptr<LoopbackServer> _server;
    std::mutex _mutex;
    int _status = 200;
    std::string _reply = "[]";
    std::vector<std::string> _targets;
};

class BlueprintSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run side by side out of each
        // other's files.
        Folder =
            std::filesystem::temp_directory_path() / ("tidereach-blueprints-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run that ended before TearDown and had the same
        // process id.
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    /// A fresh repository of dungeons, as a new process would make it.
    BlueprintRepositoryPointer<Dungeon, std::string> Dungeons() {
        // Each call starts with nothing in memory but shares the folder and the backend with
        // earlier repositories.
        return MakeBlueprintRepository<Dungeon, std::string>(BlueprintResources::Dungeons, Backend.Client(),
                                                             Folder.string());
    }
    // A missing file reads as empty text, so a test that cares about absence has to ask the file
    // system instead.
    std::string File(const std::string& name) const {
        std::ifstream stream(Folder / name);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // repository reads it. An existing file is replaced.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Folder / name) << text; }

    std::filesystem::path Folder;
    BlueprintBackend Backend;
};

// Values are inserted without escaping, so they must not contain quotes or backslashes. ModifiedAt
// is left out altogether when empty, as for a record that was never changed.
std::string DungeonJson(const std::string& id, const std::string& name, const std::string& createdAt,
                        const std::string& modifiedAt = {}) {
    std::string json = R"({"Id":")" + id + R"(","CreatedAt":")" + createdAt + R"(","Name":")" + name + R"(")";
    if (!modifiedAt.empty()) {
        json += R"(,"ModifiedAt":")" + modifiedAt + R"(")";
    }
    return json + R"(,"Waves":[]})";
}

// Keeps the order of the list, so comparing the result checks the position of each record as well
// as its content, for example "d1:Shoals".
std::vector<std::string> Names(const Commons::ItemList<Dungeon>& dungeons) {
    std::vector<std::string> names;
    for (const auto& dungeon : dungeons) {
        names.push_back(dungeon->Id + ":" + dungeon->Name);
    }
    return names;
}

}  // namespace BlueprintSyncTestFile

using namespace BlueprintSyncTestFile;

TEST_F(BlueprintSyncTest, AFirstSyncDownloadsEverythingAndTheNextAsksOnlyForChanges) {
    // The newest date among these two records is the modification of d2, not a creation date. It
    // becomes the cut-off after the restart below.
    Backend.Answer(200, "[" + DungeonJson("d1", "Shoals", "2026-01-01T00:00:00Z") + "," +
                            DungeonJson("d2", "Reef", "2026-01-02T00:00:00Z", "2026-03-04T05:06:07Z") + "]");
    auto first = Dungeons();
    EXPECT_EQ(first->Get(""), nullptr) << "the default id answers null without loading";
    EXPECT_TRUE(Backend.Targets().empty()) << "nothing is asked before the first read";
    // Asking for one id syncs the whole resource, so the GetAll that follows is served from memory
    // and only one request is recorded.
    EXPECT_EQ(first->Get("d2")->Name, "Reef");
    EXPECT_EQ(Names(first->GetAll()), (std::vector<std::string>{"d1:Shoals", "d2:Reef"}));
    // Without a file the cut-off is the smallest date, which asks for everything. The space is
    // written as + and the colons as lower-case %3a.
    EXPECT_EQ(Backend.Targets(), (std::vector<std::string>{"/dungeons?createdAfter=0001-01-01+00%3a00%3a00Z"}));
    auto saved = File("dungeons.json");
    EXPECT_NE(saved.find("Reef"), std::string::npos);

    // A new process: the cut-off is the newest change in the file, and an empty answer leaves the file alone.
    Backend.Answer(200, "[]");
    auto second = Dungeons();
    EXPECT_EQ(second->GetAll().size(), 2U);
    // The cut-off is the latest of all creation and modification dates: 2026-01-01 and 2026-01-02
    // lose to the modification at 2026-03-04 05:06:07.
    EXPECT_EQ(Backend.Targets().back(), "/dungeons?createdAfter=2026-03-04+05%3a06%3a07Z");
    EXPECT_EQ(File("dungeons.json"), saved);
    second->GetAll();
    EXPECT_EQ(Backend.Targets().size(), 2U) << "one sync a process";
}

// The file holds d1 and d2, and the answer brings a newer d1 and two copies of d3. The old d1
// leaves its place and the new one is appended, so d2 comes first, then d1, then d3 with the text
// of its second copy.
TEST_F(BlueprintSyncTest, AChangedRecordMovesToTheEndAndAnIdGivenTwiceKeepsTheLastCopy) {
    Write("dungeons.json", "[" + DungeonJson("d1", "Shoals", "2026-01-01T00:00:00Z") + "," +
                               DungeonJson("d2", "Reef", "2026-01-02T00:00:00Z") + "]");
    Backend.Answer(200, "[" + DungeonJson("d1", "Shoals again", "2026-01-01T00:00:00Z", "2026-02-01T00:00:00Z") + "," +
                            DungeonJson("d3", "Trench", "2026-02-02T00:00:00Z") + "," +
                            DungeonJson("d3", "Trench, fixed", "2026-02-02T00:00:00Z", "2026-02-03T00:00:00Z") + "]");
    auto dungeons = Dungeons();
    EXPECT_EQ(Names(dungeons->GetAll()), (std::vector<std::string>{"d2:Reef", "d1:Shoals again", "d3:Trench, fixed"}));
    // The result follows the order of the requested ids, and the unknown d9 is skipped without an
    // error or a null entry.
    EXPECT_EQ(Names(dungeons->GetRange({"d3", "d9", "d1"})),
              (std::vector<std::string>{"d3:Trench, fixed", "d1:Shoals again"}));
    // The last target is still the sync, which shows that GetRange was answered from memory.
    EXPECT_EQ(Backend.Targets().back(), "/dungeons?createdAfter=2026-01-02+00%3a00%3a00Z");

    // With nothing new from the backend, the restarted repository can show only what the previous
    // one saved.
    Backend.Answer(200, "[]");
    EXPECT_EQ(Names(Dungeons()->GetAll()), (std::vector<std::string>{"d2:Reef", "d1:Shoals again", "d3:Trench, fixed"}))
        << "the file holds each id once";
}

TEST_F(BlueprintSyncTest, NoContentIsAnEmptyAnswer) {
    Write("dungeons.json", "[" + DungeonJson("d1", "Shoals", "2026-01-01T00:00:00Z") + "]");
    auto saved = File("dungeons.json");
    // There is no body to parse, so the status itself has to be read as "no changes". The record
    // from the file remains, and the file stays the same to the byte.
    Backend.Answer(204, "");
    EXPECT_EQ(Names(Dungeons()->GetAll()), (std::vector<std::string>{"d1:Shoals"}));
    EXPECT_EQ(File("dungeons.json"), saved);
}

TEST_F(BlueprintSyncTest, ADamagedFileHealsFromAFullDownload) {
    // The three texts fail in different ways: cut-off JSON, valid JSON that is not a list, and a
    // list whose Id has the wrong type. Each pass overwrites the file healed by the one before.
    for (const char* damaged : {"[{\"Id\":", "{\"not\":\"a list\"}", "[{\"Id\":42}]"}) {
        Write("dungeons.json", damaged);
        Backend.Answer(200, "[" + DungeonJson("d1", "Shoals", "2026-01-01T00:00:00Z") + "]");
        EXPECT_EQ(Names(Dungeons()->GetAll()), (std::vector<std::string>{"d1:Shoals"})) << damaged;
        // Dates in a damaged file are not used, so the request goes back to the smallest date and
        // fetches everything.
        EXPECT_EQ(Backend.Targets().back(), "/dungeons?createdAfter=0001-01-01+00%3a00%3a00Z");
        EXPECT_NE(File("dungeons.json").find("Shoals"), std::string::npos);
    }
    // Damaged and nothing new: the file is still rewritten, so that the next start does not download everything.
    Write("dungeons.json", "garbage");
    Backend.Answer(200, "[]");
    EXPECT_TRUE(Dungeons()->GetAll().empty());
    // An empty answer leaves a readable file alone, but here it must replace the damaged one.
    EXPECT_EQ(File("dungeons.json"), "[]");
}

// A failed sync throws from the read itself, writes no file and is not remembered as an empty
// result. The same repository object then sends a second request on its next read.
TEST_F(BlueprintSyncTest, AFailedSyncKeepsNothingAndTheNextReadTriesAgain) {
    Backend.Answer(500, R"({"Message":"down"})");
    auto dungeons = Dungeons();
    EXPECT_THROW(dungeons->GetAll(), Commons::ApplicationException);
    EXPECT_FALSE(std::filesystem::exists(Folder / "dungeons.json"));
    Backend.Answer(200, "[" + DungeonJson("d1", "Shoals", "2026-01-01T00:00:00Z") + "]");
    EXPECT_EQ(dungeons->Get("d1")->Name, "Shoals");
    EXPECT_EQ(Backend.Targets().size(), 2U);
}

// The resource name contains a slash, which becomes a hyphen in the file name, so no subfolder is
// needed. The request path keeps the slash.
TEST_F(BlueprintSyncTest, ANestedResourceNameGivesAFlatFileAndCriteriaAlwaysAskTheBackend) {
    Backend.Answer(200, R"([{"Id":"vale","CreatedAt":"2026-01-01T00:00:00Z","Description":"Vale only"}])");
    auto requirements = MakeBlueprintRepository<EntryRequirements, std::string>(BlueprintResources::EntryRequirements,
                                                                                Backend.Client(), Folder.string());
    EXPECT_EQ(requirements->Get("vale")->Description, "Vale only");
    EXPECT_TRUE(std::filesystem::exists(Folder / "campaigns-requirements.json"));
    EXPECT_EQ(Backend.Targets().back(), "/campaigns/requirements?createdAfter=0001-01-01+00%3a00%3a00Z");

    Commons::BlueprintCriteria criteria;
    criteria.CreatedOrModifiedAfter = Commons::DateTime(2026, 5, 6, 7, 8, 9);
    // The records are already in memory, yet a criteria query still sends a request with its own
    // date and returns what the backend answers.
    EXPECT_EQ(requirements->GetByCriteria(criteria).size(), 1U);
    EXPECT_EQ(Backend.Targets().back(), "/campaigns/requirements?createdAfter=2026-05-06+07%3a08%3a09Z");
}

// Uses the HTTP layer alone, without a file. Each id is escaped before the ids are joined with
// plain commas, so "a,b" becomes a%2Cb and stays one id instead of turning into two.
TEST_F(BlueprintSyncTest, TheRemoteLayerEscapesEachIdOfARange) {
    Backend.Answer(200, "[]");
    HttpBlueprintClientRepository<Dungeon, std::string> remote("dungeons", Backend.Client());
    remote.GetRange({"d1", "a,b", "c/d"});
    EXPECT_EQ(Backend.Targets().back(), "/dungeons?ids=d1,a%2Cb,c%2Fd");
    // Dots are not changed by escaping, and ".." in a path means the parent, so such an id is
    // refused. One bad id fails the whole range.
    EXPECT_THROW(remote.GetRange({"d1", ".."}), Commons::ArgumentException);
    Backend.Answer(204, "");
    // The question mark is escaped and therefore stays part of the id instead of starting a query.
    // A 204 reply for a single record comes back as null.
    EXPECT_EQ(remote.Get("d?1"), nullptr);
    EXPECT_EQ(Backend.Targets().back(), "/dungeons/d%3F1");
}

}  // namespace Zentor::Tidereach
