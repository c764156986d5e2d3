/*
 * Keeps the counts in a plain vector searched from the front, so each lookup takes time in
 * proportion to the names held. Adding appends a name or raises its count, and subtracting lowers
 * the count but leaves the entry in place. Only Clear removes entries, which is why positions keep
 * the order of first counting that printing relies on.
 */
#include "presentation/bundles/AssetBundleReferenceCounter.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/errors/Exceptions.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

void AssetBundleReferenceCounter::Add(const std::string& assetId) {
    auto found = std::ranges::find(_references, assetId, &std::pair<std::string, int>::first);
    if (found == _references.end()) {
        _references.emplace_back(assetId, 1);
    } else {
        ++found->second;
    }
}

void AssetBundleReferenceCounter::Subtract(const std::string& assetId) {
    auto found = std::ranges::find(_references, assetId, &std::pair<std::string, int>::first);
    if (found == _references.end()) {
        throw Commons::KeyNotFoundException("The asset bundle '" + assetId + "' has no reference count.");
    }
    // From 1 this gives 0, and from 0 it stays 0. The entry remains, so a further Subtract does
    // not throw and a later Add raises it to 1 at its old position.
    found->second = std::max(0, found->second - 1);
}

int AssetBundleReferenceCounter::Get(const std::string& assetId) const {
    auto found = std::ranges::find(_references, assetId, &std::pair<std::string, int>::first);
    return found == _references.end() ? 0 : found->second;
}

void AssetBundleReferenceCounter::Clear() {
    _references.clear();
}

void AssetBundleReferenceCounter::PrintReferences(ILog& log) const {
    log.Info("Printing asset bundles counting references");
    // Ties keep the order first counted: the position breaks them (stable_sort trips a deprecation in this
    // standard library).
    std::vector<std::size_t> order(_references.size());
    for (std::size_t position = 0; position < order.size(); ++position) {
        order[position] = position;
    }
    // Sorts positions rather than entries, which leaves the stored order untouched in this const
    // method. Counts 2, 3, 2 give the order 1, 0, 2.
    std::ranges::sort(order, [this](std::size_t left, std::size_t right) {
        if (_references[left].second != _references[right].second) {
            return _references[left].second > _references[right].second;
        }
        return left < right;
    });
    for (auto position : order) {
        const auto& [name, count] = _references[position];
        log.Info(fmt::format("Bundle: {0} => {1}", name, count));
    }
}

}  // namespace Zentor::Tidereach::Game
