// How long the file repositories take for the reads that battles and screens make and for one saved change.
#include "foundation/data/json/JsonRepositoryBase.h"

#include "foundation/identity/GuidAdapter.h"

#include <benchmark/benchmark.h>
#include <boost/describe/class.hpp>

#include <filesystem>
#include <random>

namespace Zentor::Commons {
namespace JsonRepositoryBench {

struct Blueprint : RepositoryItemBase<Guid> {
    std::string Name;
    std::vector<int> Values;
};
BOOST_DESCRIBE_STRUCT(Blueprint, (RepositoryItemBase<Guid>), (Name, Values))

class BlueprintRepository final : public JsonRepositoryBase<Blueprint> {
public:
    using JsonRepositoryBase<Blueprint>::JsonRepositoryBase;
};

// Owns a new folder under the system's temporary directory for one benchmark run. Declare it
// before the repository that uses it: locals are destroyed in reverse order, so the folder then
// goes last.
class Scratch {
public:
    Scratch() {
        std::random_device device;
        Path = std::filesystem::temp_directory_path() / ("tidereach-bench-" + std::to_string(device()));
        std::filesystem::create_directories(Path);
    }
    ~Scratch() {
        // The overload with an error code reports a failed removal instead of throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::filesystem::path Path;
};

std::unique_ptr<BlueprintRepository> Filled(const Scratch& scratch, int count, std::vector<Guid>& ids) {
    JsonRepositoryConfig config;
    config.RepositoryName = "blueprints";
    config.RepositoryPath = scratch.Path.string();
    config.EmptyIfNotOnDisk = true;
    auto repository = std::make_unique<BlueprintRepository>(config);
    std::vector<Blueprint> items(static_cast<std::size_t>(count));
    for (auto& item : items) {
        item.Name = "blueprint";
        item.Values = {1, 2, 3, 4, 5, 6, 7, 8};
    }
    // The ids are read from the stored items that CreateRange returns, since the local items were
    // given none.
    for (const auto& stored : repository->CreateRange(items)) {
        ids.push_back(stored->Id);
    }
    return repository;
}

void GetOneOfMany(benchmark::State& state) {
    Scratch scratch;
    std::vector<Guid> ids;
    auto repository = Filled(scratch, static_cast<int>(state.range(0)), ids);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(repository->Get(ids[next]));
        // 7 shares no factor with 100 or 1000, so every id is read once before one repeats: with
        // 100 ids the index runs 0, 7, ... 98, then 5.
        next = (next + 7) % ids.size();
    }
}
BENCHMARK(GetOneOfMany)->Arg(100)->Arg(1000);

void UpdateAndSave(benchmark::State& state) {
    Scratch scratch;
    std::vector<Guid> ids;
    auto repository = Filled(scratch, static_cast<int>(state.range(0)), ids);
    // A copy of the item, so the increments below change this object and reach the repository
    // through Update. Each pass carries a new first value.
    Blueprint changed = *repository->Get(ids.front());
    for (auto _ : state) {
        changed.Values[0]++;
        benchmark::DoNotOptimize(repository->Update(changed));
    }
}
BENCHMARK(UpdateAndSave)->Arg(100)->Arg(1000);

void FirstLoad(benchmark::State& state) {
    Scratch scratch;
    std::vector<Guid> ids;
    // The filled repository is a temporary that is gone after this statement; its configuration is
    // copied out and its folder stays with scratch.
    auto config = Filled(scratch, static_cast<int>(state.range(0)), ids)->Config();
    for (auto _ : state) {
        // A new repository each pass keeps an earlier pass's instance out of the figure; its
        // construction and destruction are timed too.
        BlueprintRepository fresh(config);
        benchmark::DoNotOptimize(fresh.Get(ids.front()));
    }
}
BENCHMARK(FirstLoad)->Arg(1000);

}  // namespace JsonRepositoryBench
}  // namespace Zentor::Commons
