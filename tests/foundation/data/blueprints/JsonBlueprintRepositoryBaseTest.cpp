/*
 * Checks that a blueprint repository backed by a JSON file selects notes by their times, finds
 * them by id and reports what it cannot find. The first test writes prepared notes straight into
 * the folder and queries them through the IBlueprintRepository interface. The second points a
 * repository at a file that does not exist.
 */
#include "foundation/data/blueprints/JsonBlueprintRepositoryBase.h"

#include "foundation/data/RepositoryTestSupport.h"

#include <gtest/gtest.h>

namespace Zentor::Commons::RepositoryTests {
namespace JsonBlueprintRepositoryBaseTest {

class NoteBlueprints final : public JsonBlueprintRepositoryBase<Note> {
public:
    using JsonBlueprintRepositoryBase<Note>::JsonBlueprintRepositoryBase;
};

// Offsets are whole seconds from StartTicks, negative for earlier. The text repeats the creation
// offset, so Stamped(-5, 3) reads "-5", was created five seconds before the start and modified
// three seconds after it.
Note Stamped(std::int64_t createdSeconds, std::optional<std::int64_t> modifiedSeconds) {
    Note note = MakeNote(std::to_string(createdSeconds));
    note.Id = GuidAdapter::NewGuid();
    note.CreatedAt = DateTime(RepositoryFolder::StartTicks + createdSeconds * Clock::TicksPerSecond);
    if (modifiedSeconds) {
        note.ModifiedAt = DateTime(RepositoryFolder::StartTicks + *modifiedSeconds * Clock::TicksPerSecond);
    }
    return note;
}

TEST(JsonBlueprintRepositoryBaseTest, FindsWhatWasCreatedOrModifiedStrictlyAfterTheCriterion) {
    RepositoryFolder folder;
    // Blueprints arrive with their own times, so they are written as a file rather than created.
    std::vector<Note> notes = {Stamped(0, std::nullopt), Stamped(1, std::nullopt), Stamped(-5, 3), Stamped(-5, 0)};
    boost::json::array file;
    for (const auto& note : notes) {
        file.push_back(Json::ToValue(note));
    }
    folder.Put("Notes", boost::json::serialize(file));

    JsonRepositoryConfig config;
    config.RepositoryName = "Notes";
    config.RepositoryPath = folder.Path();
    NoteBlueprints repository(config);
    const IBlueprintRepository<Note>& blueprints = repository;

    BlueprintCriteria criteria;
    // With the criterion at offset 0, the notes created or modified exactly at 0 fall out, because
    // equal is not after. Creation at 1 matches, and so does modification at 3, which leaves
    // notes[1] and notes[2] in file order.
    criteria.CreatedOrModifiedAfter = DateTime(RepositoryFolder::StartTicks);
    auto found = blueprints.GetByCriteria(criteria);
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0]->Id, notes[1].Id);
    EXPECT_EQ(found[1]->Id, notes[2].Id);

    EXPECT_EQ(GetNonNull(blueprints, notes[3].Id)->Text, "-5");
    try {
        GetNonNull(blueprints, Guid::Empty);
        FAIL() << "no blueprint has the empty id";
    } catch (const ItemNotFoundException& error) {
        EXPECT_EQ(error.Message(), "Cannot find item with id '00000000-0000-0000-0000-000000000000'.");
    }
}

TEST(JsonBlueprintRepositoryBaseTest, SearchOfAMissingFileFailsAtTheCall) {
    RepositoryFolder folder;
    JsonRepositoryConfig config;
    config.RepositoryName = "Absent";
    config.RepositoryPath = folder.Path();
    NoteBlueprints repository(config);
    // The constructor stands outside the expectation, so the missing file must surface at this
    // call and not when the repository is built.
    EXPECT_THROW(repository.GetByCriteria(BlueprintCriteria{}), ApplicationException);
}

}  // namespace JsonBlueprintRepositoryBaseTest
}  // namespace Zentor::Commons::RepositoryTests
