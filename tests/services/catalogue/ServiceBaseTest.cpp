/*
 * Pins down how a catalogue base class stores its models, using a small catalogue of signs. Models
 * get in by two routes: lookups that build a missing one, and CacheAllAsync, which reads the whole
 * repository and hands the items to the overridden CacheItemsAsync. Both fill the same store,
 * which keeps one model per id in the order in which the ids first arrived. Several tests compare
 * pointers, since a reload swaps the objects while the ids stay.
 */
#include "services/catalogue/ServiceBase.h"

#include <gtest/gtest.h>

#include "services/ServicesFixture.h"

namespace Zentor::Tidereach::Game {
namespace ServiceBaseTestFile {

struct Sign {
    std::string Id;
    std::string Name;
};

class SignModel : public CatalogueModel<Sign, std::string> {
public:
    using CatalogueModel::CatalogueModel;
    // Number of the load that stored this model; 0 if a lookup built it.
    int Loading = 0;
};

/// A catalogue that stores one model per blueprint, tagging it with how many loads there have been.
class SignService final : public ServiceBase<Sign, std::string, SignModel> {
public:
    using ServiceBase::ServiceBase;

    int Loads = 0;

protected:
    Commons::Task<> CacheItemsAsync(Commons::Task<Commons::ItemList<Sign>> items) override {
        // A failed read rethrows here, before the counter moves or a model is stored, so the
        // catalogue stays as it was.
        auto blueprints = co_await std::move(items);
        ++Loads;
        for (const auto& blueprint : blueprints) {
            auto model = std::make_shared<SignModel>(blueprint->Id, blueprint);
            model->Loading = Loads;
            // Storing under an id already present replaces the object but keeps its position.
            StoreModel(blueprint->Id, model);
        }
    }
    // Serves lookups that find no stored model. The blueprint is null when the repository doesn't
    // know the id, and the model is built all the same.
    ModelPointer CreateDefaultModel(const std::string& id, Commons::ItemPtr<Sign> blueprint) override {
        return std::make_shared<SignModel>(id, std::move(blueprint));
    }
};

using Testing::ListRepository;

class ServiceBaseTest : public Testing::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Repository->Add(Sign{"north", "North"});
        Repository->Add(Sign{"south", "South"});
    }

    std::vector<std::string> Ids(const SignService::Models& models) {
        std::vector<std::string> ids;
        for (const auto& model : models) {
            ids.push_back(model->Id());
        }
        return ids;
    }

    std::shared_ptr<ListRepository<Sign, std::string>> Repository =
        std::make_shared<ListRepository<Sign, std::string>>();
    // Declared after Repository because its initialiser uses it. The signs added later in SetUp
    // are still found, since both share one repository.
    SignService Service{Repository};
};

TEST_F(ServiceBaseTest, GetNeverBuildsWhileCreateOrGetBuildsOnceAndKeepsTheObject) {
    // The repository is already holding north, yet Get looks no further than the stored models.
    EXPECT_EQ(Service.Get("north"), nullptr);
    EXPECT_EQ(Service.Count(), 0U);

    auto built = Service.CreateOrGet("north");
    ASSERT_TRUE(built->HasBlueprint());
    EXPECT_EQ(built->Blueprint()->Name, "North");
    EXPECT_EQ(Service.CreateOrGet("north"), built);
    EXPECT_EQ(Service.Get("north"), built);
}

TEST_F(ServiceBaseTest, AnUnknownIdIsStoredWithoutBlueprintAndFilteredWalksSkipIt) {
    auto unknown = Service.CreateOrGet("atlantis");
    auto known = Service.CreateOrGet("south");

    EXPECT_FALSE(unknown->HasBlueprint());
    EXPECT_EQ(Service.Get("atlantis"), unknown);
    // Caught by hand because the message, with the id in it, is checked too.
    try {
        (void)unknown->RequireBlueprint();
        ADD_FAILURE() << "a model without blueprint has nothing to give";
    } catch (const Commons::ItemNotFoundException& error) {
        EXPECT_STREQ(error.what(), "Cannot find item with id 'atlantis'.");
    }
    EXPECT_EQ(Ids(Service.GetAll()), (std::vector<std::string>{"atlantis", "south"}));
    EXPECT_EQ(Ids(Service.GetAll(BlueprintFilter::SkipWithoutBlueprint)), (std::vector<std::string>{"south"}));
    // Compares addresses: the model gives out the repository's own item, not a copy.
    EXPECT_EQ(&known->RequireBlueprint(), Repository->Items[1].get());
}

TEST_F(ServiceBaseTest, GetRangeBuildsMissingModelsInTheOrderOfTheIds) {
    auto first = Service.GetRange({"south", "north", "south"});
    ASSERT_EQ(first.size(), 3U);
    EXPECT_EQ(first[0]->Id(), "south");
    EXPECT_EQ(first[1]->Id(), "north");
    // The repeated id yields the same object, so three results come from two models.
    EXPECT_EQ(first[0], first[2]);
    EXPECT_EQ(Service.Count(), 2U);
}

TEST_F(ServiceBaseTest, ReloadingReplacesModelsInTheirFirstPlaces) {
    // Stored first and unknown to the repository, so it must keep the first place and survive both
    // loads.
    Service.CreateOrGet("atlantis");
    auto load = Service.CacheAllAsync();
    Pump(load);
    load.Get();
    auto firstNorth = Service.Get("north");

    Repository->Items = {Repository->Items[1], Repository->Items[0]};  // the reload reads south before north
    auto reload = Service.CacheAllAsync();
    Pump(reload);
    reload.Get();

    EXPECT_EQ(Ids(Service.GetAll()), (std::vector<std::string>{"atlantis", "north", "south"}));
    EXPECT_NE(Service.Get("north"), firstNorth);
    EXPECT_EQ(Service.Get("north")->Loading, 2);
    EXPECT_EQ(firstNorth->Loading, 1);  // a holder of the replaced model keeps a whole object
    EXPECT_EQ(Repository->GetAllCalls, 2);
}

TEST_F(ServiceBaseTest, AWalkSeesModelsStoredWhileItRuns) {
    Service.CreateOrGet("north");
    std::vector<std::string> seen;
    // GetAll gives a live view, not a snapshot, so the walk goes on into models added meanwhile:
    // north plus 100 extras makes 101.
    for (const auto& model : Service.GetAll()) {
        seen.push_back(model->Id());
        if (seen.size() == 1) {
            for (int extra = 0; extra < 100; ++extra) {  // enough to move any contiguous storage
                Service.CreateOrGet("extra" + std::to_string(extra));
            }
        }
    }
    EXPECT_EQ(seen.size(), 101U);
    EXPECT_EQ(seen.back(), "extra99");
}

TEST_F(ServiceBaseTest, AFailedRepositoryReadFailsTheLoad) {
    class FailingRepository final : public Commons::IBlueprintClientRepository<Sign, std::string> {
    public:
        Commons::ItemPtr<Sign> Get(const std::string& /*id*/) const override { return nullptr; }
        Commons::ItemList<Sign> GetRange(const std::vector<std::string>& /*ids*/) const override { return {}; }
        Commons::ItemList<Sign> GetByCriteria(const Commons::BlueprintCriteria& /*criteria*/) const override {
            return {};
        }
        // The full load reads through this method; the others are there to satisfy the interface.
        Commons::ItemList<Sign> GetAll() const override { throw Commons::IOException("disk gone"); }
    };
    SignService failing(std::make_shared<FailingRepository>());
    auto load = failing.CacheAllAsync();
    // Neither starting the load nor pumping it may throw: the error waits in the task until Get.
    Pump(load);
    EXPECT_THROW(load.Get(), Commons::IOException);
    EXPECT_EQ(failing.Count(), 0U);
}

}  // namespace ServiceBaseTestFile
}  // namespace Zentor::Tidereach::Game
