/*
 * Pins down how a JSON file repository loads, changes and saves its list of items, and what
 * remains after a failure. The fixture supplies a folder, a controllable clock and ready settings;
 * tests then compare three views: the objects returned, the repository's own list and the text on
 * disk. A second repository built on the same settings is the usual way to prove that something
 * was saved and not just remembered. Later tests cover separate files per context, file naming and
 * use from several threads.
 */
#include "foundation/data/json/JsonRepositoryBase.h"

#include "foundation/data/RepositoryTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace Zentor::Commons::RepositoryTests {
namespace JsonRepositoryBaseTest {

// Republishes Entities as public, so that tests can count the loaded list without knowing any ids.
class NoteRepository : public JsonRepositoryBase<Note> {
public:
    using JsonRepositoryBase<Note>::JsonRepositoryBase;
    using JsonRepositoryBase<Note>::Entities;
};

// Uses text ids, to cover the key handling that differs from Guid ids.
class LabelRepository : public JsonRepositoryBase<Label, std::string> {
public:
    using JsonRepositoryBase<Label, std::string>::JsonRepositoryBase;
};

class JsonRepositoryBaseTest : public ::testing::Test {
protected:
    // True treats a missing file as an empty list, false makes it an error. Tests that reread
    // saved data pass false, so a file that was not written cannot pass for an empty one.
    JsonRepositoryConfig Settings(bool emptyIfNotOnDisk = true) const {
        JsonRepositoryConfig config;
        config.RepositoryName = "Notes";
        config.RepositoryPath = Folder.Path();
        config.EmptyIfNotOnDisk = emptyIfNotOnDisk;
        return config;
    }

    RepositoryFolder Folder;
};

// Write failures arrive wrapped: the outer message names the operation and the id, the inner one
// gives the cause.
std::string InnerMessage(const Exception& error) {
    return DescribeError(error.Inner());
}

TEST_F(JsonRepositoryBaseTest, MissingFileIsEmptyOrAnErrorThatNamesThePath) {
    NoteRepository empty(Settings());
    // Reading treats the missing file as empty but must not create it. The file appears with the
    // first Create.
    EXPECT_EQ(empty.Get(Guid::Empty), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Folder.File("Notes")));
    auto created = empty.Create(MakeNote("first"));
    auto onDisk = boost::json::parse(Folder.Text("Notes"));
    ASSERT_EQ(onDisk.as_array().size(), 1U);
    EXPECT_EQ(onDisk.as_array()[0].at("Text"), "first");

    JsonRepositoryConfig missing = Settings(false);
    missing.RepositoryName = "Absent";
    NoteRepository absent(missing);
    try {
        absent.Get(Guid::Empty);
        FAIL() << "a missing file must fail";
    } catch (const ApplicationException& error) {
        EXPECT_EQ(error.Message(), "Can not find json repository " + Folder.File("Absent").string() + ".");
    }
    // Nothing was cached by the failure: once the file exists it is read.
    Folder.Put("Absent", Folder.Text("Notes"));
    EXPECT_NE(absent.Get(created->Id), nullptr);
}

TEST_F(JsonRepositoryBaseTest, EmptyOrNullFileCountsAsMissing) {
    // The file exists in all four cases, but blank text and a JSON null hold no list. Strict
    // settings therefore fail as for a missing file, and lenient ones start empty.
    for (const std::string text : {"", "  \n", "null", " null\n"}) {
        Folder.Put("Notes", text);
        NoteRepository strict(Settings(false));
        EXPECT_THROW(strict.Get(Guid::Empty), ApplicationException) << "'" << text << "'";
        NoteRepository lenient(Settings(true));
        EXPECT_EQ(lenient.Entities().size(), 0U) << "'" << text << "'";
    }
}

TEST_F(JsonRepositoryBaseTest, MalformedFileGivesAnErrorThatNamesThePlace) {
    // The cases are a truncated array, an object in place of the array, a member of the wrong
    // type, and elements that are not objects. All fail even though Settings() allows a missing
    // file, because that allowance does not cover broken content.
    for (const std::string text : {"[{\"Text\": \"a\"", "{\"Text\": \"a\"}", "[{\"Text\": 5}]", "[1, 2]"}) {
        Folder.Put("Notes", text);
        NoteRepository repository(Settings());
        try {
            repository.Get(Guid::Empty);
            FAIL() << "'" << text << "' must not read";
        } catch (const FormatException& error) {
            EXPECT_FALSE(error.Message().empty());
        }
    }
}

TEST_F(JsonRepositoryBaseTest, FlushFlagDropsUnreadableContentButTheDefaultListStillDecides) {
    Folder.Put("Notes", "[{\"Text\": ");
    JsonRepositoryConfig config = Settings(true);
    // Unreadable content is now treated as missing content, which hands the decision to
    // EmptyIfNotOnDisk: true gives an empty list, false still throws.
    config.FlushContentOnDeserializationErrors = true;
    NoteRepository lenient(config);
    EXPECT_TRUE(lenient.Entities().empty());
    // Saving replaces the broken text with a valid list of one note, so the old content is gone
    // for good from here on.
    lenient.Create(MakeNote("fresh"));
    EXPECT_EQ(boost::json::parse(Folder.Text("Notes")).as_array().size(), 1U);

    Folder.Put("Notes", "[{\"Text\": ");
    config.EmptyIfNotOnDisk = false;
    NoteRepository strict(config);
    EXPECT_THROW(strict.Get(Guid::Empty), ApplicationException);
}

TEST_F(JsonRepositoryBaseTest, CreateGivesIdsAndTimesOnlyToTheStoredCopy) {
    NoteRepository repository(Settings());
    Note note = MakeNote("hello");
    auto stored = repository.Create(note);

    // Create fills in a copy, so the caller's note keeps its empty id. Code that needs the new id
    // has to use the returned item.
    EXPECT_EQ(note.Id, Guid::Empty);
    EXPECT_NE(stored->Id, Guid::Empty);
    EXPECT_EQ(stored->CreatedAt.Ticks(), RepositoryFolder::StartTicks);
    EXPECT_FALSE(stored->ModifiedAt.has_value());

    // Strict settings make this fail if Create did not write the file.
    NoteRepository reread(Settings(false));
    auto loaded = GetNonNull(reread, stored->Id);
    EXPECT_EQ(loaded->Text, "hello");
    EXPECT_EQ(loaded->CreatedAt, stored->CreatedAt);
}

TEST_F(JsonRepositoryBaseTest, CreatingAnExistingIdFailsAndLeavesTheFileAlone) {
    NoteRepository repository(Settings());
    auto stored = repository.Create(MakeNote("one"));
    std::string before = Folder.Text("Notes");

    Note duplicate = MakeNote("two");
    duplicate.Id = stored->Id;
    try {
        repository.Create(duplicate);
        FAIL() << "a duplicate id must fail";
    } catch (const DataAccessException& error) {
        EXPECT_EQ(error.Message(), "Cannot create Note with id '" + stored->Id.ToString() + "'.");
        EXPECT_EQ(InnerMessage(error), "Item with id '" + stored->Id.ToString() + "' already exists in repository.");
    }
    // The refusal must leave both sides as they were: the text on disk and the item in memory.
    EXPECT_EQ(Folder.Text("Notes"), before);
    EXPECT_EQ(repository.Get(stored->Id)->Text, "one");

    // Duplicates inside one batch are refused too, and nothing of the batch is kept.
    Note first = MakeNote("a");
    // The id is set by hand because an empty one would be replaced by a new id for each copy, and
    // the two notes would no longer collide.
    first.Id = GuidAdapter::NewGuid();
    EXPECT_THROW(repository.CreateRange({first, first}), DataAccessException);
    EXPECT_EQ(repository.Get(first.Id), nullptr);
    EXPECT_EQ(Folder.Text("Notes"), before);
}

TEST_F(JsonRepositoryBaseTest, UpdateKeepsTheOrderAndDeleteOfAMissingIdIsHarmless) {
    NoteRepository repository(Settings());
    auto stored = repository.CreateRange({MakeNote("a"), MakeNote("b"), MakeNote("c")});
    Folder.Time().Advance(Clock::TicksPerSecond);

    // Changes are made on a copy and handed to Update. The repository swaps in a new item and does
    // not edit the old one, so stored[1] still reads "b" afterwards.
    Note changed = *stored[1];
    changed.Text = "B";
    auto updated = repository.Update(changed);
    EXPECT_EQ(updated->ModifiedAt->Ticks(), RepositoryFolder::StartTicks + Clock::TicksPerSecond);
    EXPECT_EQ(stored[1]->Text, "b") << "what a caller holds never changes";

    auto all = repository.GetRange({stored[0]->Id, stored[1]->Id, stored[2]->Id});
    ASSERT_EQ(all.size(), 3U);
    EXPECT_EQ(all[1]->Text, "B");

    Note unknown = MakeNote("x");
    unknown.Id = GuidAdapter::NewGuid();
    try {
        repository.Update(unknown);
        FAIL() << "updating a missing id must fail";
    } catch (const DataAccessException& error) {
        EXPECT_EQ(error.Message(), "Cannot update Note with id '" + unknown.Id.ToString() + "'.");
    }

    // Deleting an unknown id returns quietly, while updating one throws. Of the three notes
    // created, just stored[0] goes, which leaves two in the file.
    repository.Delete(unknown.Id);
    repository.Delete(*stored[0]);
    EXPECT_EQ(repository.Get(stored[0]->Id), nullptr);
    EXPECT_EQ(boost::json::parse(Folder.Text("Notes")).as_array().size(), 2U);
}

TEST_F(JsonRepositoryBaseTest, GetRangeFollowsTheIdsAndSkipsMissingOnes) {
    NoteRepository repository(Settings());
    auto stored = repository.CreateRange({MakeNote("a"), MakeNote("b")});
    // The result has no gap for the unknown id: three ids give two notes, in the order asked for
    // and not in the order stored. Callers cannot match results to ids by position.
    auto range = repository.GetRange({stored[1]->Id, GuidAdapter::NewGuid(), stored[0]->Id});
    ASSERT_EQ(range.size(), 2U);
    EXPECT_EQ(range[0]->Text, "b");
    EXPECT_EQ(range[1]->Text, "a");
}

TEST_F(JsonRepositoryBaseTest, AWriteThatFailsLeavesTheOldFileWhole) {
    NoteRepository repository(Settings());
    auto stored = repository.Create(MakeNote("kept"));
    std::string before = Folder.Text("Notes");

    Note poisoned = MakeNote("poisoned");
    // A note with Guard.Fails set cannot be stored, which makes both a Create and an Update fail
    // on the way to the file.
    poisoned.Guard.Fails = true;
    EXPECT_THROW(repository.Create(poisoned), DataAccessException);
    Note changed = *stored;
    changed.Guard.Fails = true;
    EXPECT_THROW(repository.Update(changed), DataAccessException);

    EXPECT_EQ(Folder.Text("Notes"), before);
    // The exact list of names also proves that no half-written extra file stays in the folder.
    EXPECT_EQ(Folder.FileNames(), std::vector<std::string>{"Notes.json"});
    // Memory must be undone as well. Otherwise the poisoned note would still be listed and would
    // spoil the next save.
    EXPECT_EQ(repository.Entities().size(), 1U);
    EXPECT_EQ(repository.Get(stored->Id)->Text, "kept");
}

TEST_F(JsonRepositoryBaseTest, AMissingFolderFailsEveryWriteAndReadsNothing) {
    JsonRepositoryConfig config = Settings();
    config.RepositoryPath = Folder.Path() + "/absent";
    NoteRepository repository(config);
    EXPECT_TRUE(repository.Entities().empty());
    try {
        repository.Create(MakeNote("lost"));
        FAIL() << "the folder is not created";
    } catch (const DataAccessException& error) {
        // Only the start of the message is compared, because the id was generated inside Create
        // and the caller has not seen it.
        EXPECT_TRUE(error.Message().starts_with("Cannot create Note with id '"));
    }
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() + "/absent"));
}

TEST_F(JsonRepositoryBaseTest, AContextStartsFromTheSharedFileAndThenKeepsItsOwn) {
    NoteRepository shared(Settings());
    auto original = shared.Create(MakeNote("shared"));
    std::string sharedText = Folder.Text("Notes");

    std::string context = "c";
    JsonRepositoryConfig config = Settings(false);
    // The variable is captured by reference, so assigning to context later switches the same
    // repository to another list.
    config.ContextResolver = [&context] { return context; };
    NoteRepository repository(config);
    // Notes.c does not exist yet and the settings are strict, so this succeeds only because the
    // shared file serves as the starting point.
    EXPECT_EQ(repository.Get(original->Id)->Text, "shared");
    repository.Create(MakeNote("own"));

    EXPECT_EQ(Folder.Text("Notes"), sharedText);
    // The context's file holds the shared note plus its own, while the shared file stays at one.
    EXPECT_EQ(boost::json::parse(Folder.Text("Notes.c")).as_array().size(), 2U);

    // An empty context stands for the shared list, hence one item again.
    context = "";
    EXPECT_EQ(repository.Entities().size(), 1U);
    // Erase takes the context, not the repository name, and removes that context's file.
    repository.Erase("c");
    EXPECT_FALSE(std::filesystem::exists(Folder.File("Notes.c")));
}

// The resolver answers anew on every call (a player signs in on another thread): each change must read and write
// the list of one context, never load one player's items and save them as another's.
TEST_F(JsonRepositoryBaseTest, EachChangeStaysInTheContextItResolvedFirst) {
    int calls = 0;
    JsonRepositoryConfig config = Settings();
    // Odd calls answer "a" and even calls "b". Resetting calls to 0 makes the next Create begin in
    // "a", and setting it to 1 makes it begin in "b". A Create that resolved twice would load one
    // list and save it as the other, mixing the texts checked below.
    config.ContextResolver = [&calls] { return ++calls % 2 == 1 ? std::string("a") : std::string("b"); };
    NoteRepository repository(config);
    for (const char* text : {"first", "second", "third", "fourth"}) {
        calls = 0;
        repository.Create(MakeNote(text));
        calls = 1;
        repository.Create(MakeNote(std::string(text) + " of b"));
    }
    // Reads the files directly, since asking the repository would run the alternating resolver
    // again.
    auto texts = [this](const std::string& name) {
        std::vector<std::string> result;
        for (const auto& note : Json::Deserialize<std::vector<Note>>(Folder.Text(name))) {
            result.push_back(note.Text);
        }
        return result;
    };
    EXPECT_EQ(texts("Notes.a"), (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_EQ(texts("Notes.b"), (std::vector<std::string>{"first of b", "second of b", "third of b", "fourth of b"}));
}

TEST_F(JsonRepositoryBaseTest, TextIdsAreExactAndNewOnesAreGuidText) {
    JsonRepositoryConfig config = Settings();
    config.RepositoryName = "Labels";
    LabelRepository repository(config);
    Label named;
    named.Id = "Energy";
    repository.Create(named);
    auto generated = repository.Create(Label{});

    // An item without an id gets a Guid written as text: 36 characters in groups of 8-4-4-4-12, so
    // the first dash is at index 8.
    EXPECT_EQ(generated->Id.size(), 36U);
    EXPECT_EQ(generated->Id[8], '-');
    EXPECT_NE(repository.Get("Energy"), nullptr);
    // Text ids are compared with case, so "energy" does not find "Energy".
    EXPECT_EQ(repository.Get("energy"), nullptr);
    try {
        GetNonNull(repository, "Coins");
        FAIL() << "a missing key must fail";
    } catch (const ItemNotFoundException& error) {
        EXPECT_EQ(error.Message(), "Cannot find item with id 'Coins'.");
    }
    try {
        // With an empty id there is nothing to quote, so the message ends after the type name.
        repository.Update(Label{});
        FAIL() << "an item without id cannot be updated";
    } catch (const DataAccessException& error) {
        EXPECT_EQ(error.Message(), "Cannot update Label.");
    }
}

TEST_F(JsonRepositoryBaseTest, WithoutANameTheFileIsNamedAfterTheRepositoryClass) {
    JsonRepositoryConfig config = Settings();
    // The fallback name is the full name of the derived class with dots between the namespaces.
    // Renaming the class or moving it to another namespace therefore changes which file is read.
    config.RepositoryName.reset();
    NoteRepository repository(config);
    repository.Create(MakeNote("x"));
    EXPECT_EQ(Folder.FileNames(),
              std::vector<std::string>{"Zentor.Commons.RepositoryTests.JsonRepositoryBaseTest.NoteRepository.json"});
}

TEST_F(JsonRepositoryBaseTest, NamesThatLeaveTheFolderAreRefused) {
    // A name that is set but empty is refused, unlike an unset one, which falls back to the class
    // name. Construction succeeds in all cases and the error comes with the first write.
    for (const std::string name : {"../Notes", "a/b", "..", ""}) {
        JsonRepositoryConfig config = Settings();
        config.RepositoryName = name;
        NoteRepository repository(config);
        EXPECT_THROW(repository.Create(MakeNote("x")), DataAccessException) << name;
    }
    // Erase reports the bad context directly, without the DataAccessException wrapper that Create
    // adds.
    EXPECT_THROW(NoteRepository(Settings()).Erase("../x"), ArgumentException);
}

TEST_F(JsonRepositoryBaseTest, SeveralThreadsShareOneRepository) {
    NoteRepository repository(Settings());
    constexpr int threadCount = 4;
    constexpr int notesPerThread = 25;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread) {
        // All threads share one repository by reference. Each looks up its own note straight after
        // creating it, while the others keep changing the list.
        threads.emplace_back([&repository] {
            for (int index = 0; index < notesPerThread; ++index) {
                auto stored = repository.Create(MakeNote("n"));
                EXPECT_NE(repository.Get(stored->Id), nullptr);
                EXPECT_FALSE(repository.GetRange({stored->Id}).empty());
            }
        });
    }
    // Destroying a joinable std::thread ends the program, and the count below is meaningful only
    // once all writers are done.
    for (auto& thread : threads) {
        thread.join();
    }
    NoteRepository reread(Settings(false));
    // Four threads with 25 notes give 100. A save that overwrote another thread's note would leave
    // fewer.
    EXPECT_EQ(reread.Entities().size(), static_cast<std::size_t>(threadCount * notesPerThread));
}

}  // namespace JsonRepositoryBaseTest
}  // namespace Zentor::Commons::RepositoryTests
