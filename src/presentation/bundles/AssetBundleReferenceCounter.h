// How many users each bundle has. A bundle that is loaded adds one to itself and one to each bundle it depends on;
// letting it go takes them back, and a bundle whose count reaches 0 may be closed.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

class ILog;

class AssetBundleReferenceCounter {
public:
    /// One more; a name never counted before starts at 1.
    void Add(const std::string& assetId);
    /// One less, never below 0; KeyNotFoundException for a name that was never counted.
    void Subtract(const std::string& assetId);
    /// 0 for a name that was never counted.
    int Get(const std::string& assetId) const;
    void Clear();
    /// A header line, then one line a name, highest count first; equal counts in the order first counted.
    void PrintReferences(ILog& log) const;

private:
    // In the order the names were first counted, which PrintReferences keeps among equal counts.
    std::vector<std::pair<std::string, int>> _references;
};

}  // namespace Zentor::Tidereach::Game
