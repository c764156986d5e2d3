/*
 * Follows changes made inside a transaction: they show in the repository at once, reach the file
 * on Commit and disappear if the transaction ends without one. Tests hold the transaction in a
 * block so that its destruction acts as the rollback, then compare the repository with the file. A
 * switchable file handler sits between the repository and the disk to make a commit fail on demand
 * and to count write attempts.
 */
#include "foundation/data/json/JsonRepositoryBase.h"

#include "foundation/data/RepositoryTestSupport.h"

#include <gtest/gtest.h>

namespace Zentor::Commons::RepositoryTests {
namespace JsonRepositoryTransactionTest {

class NoteRepository : public JsonRepositoryBase<Note> {
public:
    using JsonRepositoryBase<Note>::JsonRepositoryBase;
};

/// A file handler whose writes can be made to fail, to see what a failed commit leaves.
class SwitchableFileHandler : public IJsonRepositoryFileHandler {
public:
    explicit SwitchableFileHandler(const std::string& path) : _files(path) {}

    // Counts the attempt first, so failed writes are included in Writes. The exception comes
    // before the real handler is called, so the file is not touched.
    void Write(const std::string& name, const std::string& json) override {
        ++Writes;
        if (FailWrites) {
            throw IOException("The disk is full.");
        }
        _files.Write(name, json);
    }
    std::optional<std::string> Read(const std::string& name) override { return _files.Read(name); }
    void Delete(const std::string& name) override { _files.Delete(name); }
    std::string GetRepositoryFilePath(const std::string& name) const override {
        return _files.GetRepositoryFilePath(name);
    }

    bool FailWrites = false;
    int Writes = 0;

private:
    JsonRepositoryFileHandler _files;
};

class JsonRepositoryTransactionTest : public ::testing::Test {
protected:
    JsonRepositoryTransactionTest() : Files(std::make_shared<SwitchableFileHandler>(Folder.Path())) {}

    // Sets no path, because the file handler passed to each repository already knows the folder.
    JsonRepositoryConfig Settings() const {
        JsonRepositoryConfig config;
        config.RepositoryName = "Notes";
        config.EmptyIfNotOnDisk = true;
        return config;
    }

    // Looks at the file and not at the repository, since the two differ while a transaction is
    // open. A missing file counts as zero, which lets a test ask before the first commit.
    std::size_t NotesOnDisk() const {
        if (!std::filesystem::exists(Folder.File("Notes"))) {
            return 0;
        }
        return boost::json::parse(Folder.Text("Notes")).as_array().size();
    }

    // Must stay above Files: members are initialised in declaration order, and the constructor
    // builds Files from Folder.Path().
    RepositoryFolder Folder;
    std::shared_ptr<SwitchableFileHandler> Files;
};

TEST_F(JsonRepositoryTransactionTest, ChangesWaitForTheCommitAndVanishWithoutIt) {
    NoteRepository repository(Settings(), Files);
    Guid kept;
    {
        auto transaction = repository.BeginTransaction();
        kept = repository.Create(MakeNote("kept"))->Id;
        EXPECT_NE(repository.Get(kept), nullptr) << "the transaction's own changes are visible";
        EXPECT_EQ(NotesOnDisk(), 0U);
        transaction->Commit();
        EXPECT_EQ(NotesOnDisk(), 1U);
        // A repeated Commit on a finished transaction is accepted and changes nothing.
        transaction->Commit();
        EXPECT_EQ(NotesOnDisk(), 1U);
    }
    Guid dropped;
    {
        // This block ends without a Commit, so leaving it discards the note, while the one
        // committed earlier stays.
        auto transaction = repository.BeginTransaction();
        dropped = repository.Create(MakeNote("dropped"))->Id;
    }
    EXPECT_EQ(repository.Get(dropped), nullptr);
    EXPECT_NE(repository.Get(kept), nullptr);
    EXPECT_EQ(NotesOnDisk(), 1U);
}

TEST_F(JsonRepositoryTransactionTest, OnlyOneTransactionAtATime) {
    NoteRepository repository(Settings(), Files);
    auto first = repository.BeginTransaction();
    try {
        repository.BeginTransaction();
        FAIL() << "a second transaction must be refused";
    } catch (const DataAccessException& error) {
        EXPECT_EQ(error.Message(), "Only one active transaction per thread is allowed.");
    }
    // The refused attempt must not harm the open transaction, which still takes changes and
    // commits them.
    repository.Create(MakeNote("still in the first"));
    first->Commit();
    EXPECT_EQ(NotesOnDisk(), 1U);
    // The returned transaction is a temporary that is destroyed at once. Opening it works because
    // the commit has closed the first one.
    EXPECT_NO_THROW(repository.BeginTransaction());
}

TEST_F(JsonRepositoryTransactionTest, ATransactionDroppedByAFailedChangeCanNoLongerActOnTheRepository) {
    NoteRepository repository(Settings(), Files);
    auto dropped = repository.BeginTransaction();
    Guid lost = repository.Create(MakeNote("lost"))->Id;
    Note missing = MakeNote("missing");
    missing.Id = GuidAdapter::NewGuid();
    // A failed change does more than report an error: it drops the open transaction together with
    // its earlier changes, so the caller has to begin again.
    EXPECT_THROW(repository.Update(missing), DataAccessException);
    EXPECT_EQ(repository.Get(lost), nullptr) << "the failed change undid the whole transaction";

    auto newer = repository.BeginTransaction();
    Guid newerNote = repository.Create(MakeNote("newer"))->Id;

    // The stale handle fails loudly on Commit, because its changes are lost, but stays silent on
    // Rollback and Dispose, so ordinary cleanup code does not throw. None of the three may affect
    // the newer transaction.
    EXPECT_THROW(dropped->Commit(), DataAccessException);
    dropped->Rollback();
    dropped->Dispose();
    EXPECT_NE(repository.Get(newerNote), nullptr) << "the old transaction must not roll back the newer one";
    // The newer note is still uncommitted, so nothing is on disk yet.
    EXPECT_EQ(NotesOnDisk(), 0U);

    newer->Commit();
    EXPECT_EQ(NotesOnDisk(), 1U);
}

TEST_F(JsonRepositoryTransactionTest, CommitWithNothingReadSucceedsAndWritesNothing) {
    NoteRepository repository(Settings(), Files);
    auto transaction = repository.BeginTransaction();
    EXPECT_NO_THROW(transaction->Commit());
    // No list was loaded, so there is nothing to save, and an empty file must not be created
    // either.
    EXPECT_EQ(Files->Writes, 0);
    EXPECT_FALSE(std::filesystem::exists(Folder.File("Notes")));
    EXPECT_NO_THROW(repository.BeginTransaction()) << "the commit closed the transaction";
}

TEST_F(JsonRepositoryTransactionTest, AFailedCommitKeepsTheFileAndTheDisposeRollsBack) {
    NoteRepository repository(Settings(), Files);
    // Outside a transaction a change is written at once, which gives the file content to compare
    // with later.
    Guid before = repository.Create(MakeNote("before"))->Id;
    std::string onDisk = Folder.Text("Notes");
    Guid during;
    {
        auto transaction = repository.BeginTransaction();
        during = repository.Create(MakeNote("during"))->Id;
        Files->FailWrites = true;
        // The failed Commit leaves the transaction open, and the end of the block then rolls it
        // back. Afterwards the note is gone from memory and a new transaction can start.
        EXPECT_THROW(transaction->Commit(), DataAccessException);
        Files->FailWrites = false;
    }
    EXPECT_EQ(Folder.Text("Notes"), onDisk);
    EXPECT_EQ(repository.Get(during), nullptr);
    EXPECT_NE(repository.Get(before), nullptr);
    EXPECT_NO_THROW(repository.BeginTransaction());
}

TEST_F(JsonRepositoryTransactionTest, ATransactionMayOutliveItsRepository) {
    auto repository = std::make_unique<NoteRepository>(Settings(), Files);
    auto transaction = repository->BeginTransaction();
    // The transaction must notice that its repository is gone: Commit reports it, while Dispose
    // stays quiet so that late cleanup is harmless.
    repository.reset();
    EXPECT_THROW(transaction->Commit(), ObjectDisposedException);
    EXPECT_NO_THROW(transaction->Dispose());
}

}  // namespace JsonRepositoryTransactionTest
}  // namespace Zentor::Commons::RepositoryTests
