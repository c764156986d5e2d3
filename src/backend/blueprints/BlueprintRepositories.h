// The design data as the game reads it: one repository a kind, each keeping a local JSON file of its records.
//
// Three layers make one repository. The facade is what the game holds; the cache keeps the file and the list in
// memory; the remote layer sends the blueprint requests. The first read of a process syncs: it asks the backend only
// for what changed after the newest record it already has, merges the answer into the file and serves every read from
// memory afterwards. A failed sync keeps nothing, so the next read tries again.
#pragma once

#include "backend/gateway/PlayerClients.h"
#include "backend/http/UriEscaping.h"
#include "foundation/data/blueprints/BlueprintRepository.h"
#include "foundation/data/json/JsonRepositoryBase.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/json/Json.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Zentor::Tidereach {

namespace BlueprintDetail {

/// The "u" form of a time: "yyyy-MM-dd HH:mm:ssZ", the clock value as it is.
std::string UniversalSortable(const Commons::DateTime& time);

/// When a record last changed: its modification time, else its creation time.
template <typename T>
Commons::DateTime LastChanged(const T& item) {
    return item.ModifiedAt ? *item.ModifiedAt : item.CreatedAt;
}

inline std::string IdSegment(const Commons::Guid& id) {
    return id.ToString();
}
inline std::string IdSegment(const std::string& id) {
    return Commons::EscapePathSegment(id);
}

template <typename TId>
std::string JoinIds(const std::vector<TId>& ids) {
    std::string joined;
    for (const auto& id : ids) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined += IdSegment(id);
    }
    return joined;
}

template <typename T>
Commons::ItemList<T> Share(std::optional<std::vector<T>> items) {
    Commons::ItemList<T> shared;
    if (!items) {
        return shared;  // a 204: nothing
    }
    shared.reserve(items->size());
    for (auto& item : *items) {
        shared.push_back(std::make_shared<const T>(std::move(item)));
    }
    return shared;
}

/// One record per id, the last one given, at the place of that last one.
template <typename T>
Commons::ItemList<T> KeepLastOfEachId(const Commons::ItemList<T>& items) {
    Commons::ItemList<T> kept;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& id = items[index]->Id;
        bool laterOne = std::any_of(items.begin() + static_cast<std::ptrdiff_t>(index) + 1, items.end(),
                                    [&](const auto& later) { return later->Id == id; });
        if (!laterOne) {
            kept.push_back(items[index]);
        }
    }
    return kept;
}

inline bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace BlueprintDetail

/// Sends the blueprint requests of one resource.
template <typename T, typename TId>
class HttpBlueprintClientRepository final : public virtual Commons::IBlueprintClientRepository<T, TId> {
public:
    HttpBlueprintClientRepository(std::string resourceName, HttpClientPointer httpClient)
        : _resourceName(std::move(resourceName)), _httpClient(std::move(httpClient)) {}

    const std::string& ResourceName() const { return _resourceName; }

    Commons::ItemPtr<T> Get(const TId& id) const override {
        auto item = Http().template Get<T>(_resourceName + "/" + BlueprintDetail::IdSegment(id));
        return item ? std::make_shared<const T>(std::move(*item)) : nullptr;
    }

    Commons::ItemList<T> GetRange(const std::vector<TId>& ids) const override {
        return BlueprintDetail::Share(
            Http().template Get<std::vector<T>>(_resourceName + "?ids=" + BlueprintDetail::JoinIds(ids)));
    }

    Commons::ItemList<T> GetByCriteria(const Commons::BlueprintCriteria& criteria) const override {
        auto time = Commons::FormEncode(BlueprintDetail::UniversalSortable(criteria.CreatedOrModifiedAfter));
        return BlueprintDetail::Share(Http().template Get<std::vector<T>>(_resourceName + "?createdAfter=" + time));
    }

    Commons::ItemList<T> GetAll() const override { return GetByCriteria(Commons::BlueprintCriteria{}); }

private:
    Commons::JsonClient& Http() const {
        if (!_httpClient) {
            throw Commons::NotSupportedException("This repository has no connection to the backend.");
        }
        return *_httpClient;
    }

    std::string _resourceName;
    HttpClientPointer _httpClient;
};

/// Keeps the local file and the in-memory list, synced from the remote layer on first use.
template <typename T, typename TId>
class CachingBlueprintClientRepository final : public Commons::JsonRepositoryBase<T, TId>,
                                               public virtual Commons::IBlueprintClientRepository<T, TId> {
public:
    using Remote = std::shared_ptr<const Commons::IBlueprintClientRepository<T, TId>>;

    CachingBlueprintClientRepository(Remote remote, Commons::JsonRepositoryConfig config)
        : Commons::JsonRepositoryBase<T, TId>(std::move(config)), _remote(std::move(remote)) {}

    Commons::ItemList<T> GetAll() const override { return this->Entities(); }

    /// Always asks the backend; nothing is stored.
    Commons::ItemList<T> GetByCriteria(const Commons::BlueprintCriteria& criteria) const override {
        return _remote->GetByCriteria(criteria);
    }

protected:
    // Runs under the repository's lock, once per process unless it fails.
    typename Commons::JsonRepositoryBase<T, TId>::Items LoadEntities() const override {
        bool mustWrite = false;
        auto local = ReadLocal(mustWrite);
        Commons::BlueprintCriteria criteria;
        for (const auto& item : local) {
            criteria.CreatedOrModifiedAfter =
                std::max(criteria.CreatedOrModifiedAfter, BlueprintDetail::LastChanged(*item));
        }
        auto reply = BlueprintDetail::KeepLastOfEachId(_remote->GetByCriteria(criteria));
        if (reply.empty() && !mustWrite) {
            return local;
        }
        std::erase_if(local, [&](const auto& item) {
            return std::any_of(reply.begin(), reply.end(), [&](const auto& fresh) { return fresh->Id == item->Id; });
        });
        local.insert(local.end(), reply.begin(), reply.end());
        this->SaveEntities(local);
        return local;
    }

private:
    // The file's records; a missing file is empty. A file that does not read as a whole is dropped whole: it counts
    // as empty, so this sync asks for every record again and writes the file anew. A file holding an id twice keeps
    // the last record of each id and is written again too.
    typename Commons::JsonRepositoryBase<T, TId>::Items ReadLocal(bool& mustWrite) const {
        auto text = this->FileHandler().Read(this->FullRepositoryName(this->LoadingContext()));
        if (!text || BlueprintDetail::IsBlank(*text)) {
            return {};
        }
        try {
            auto items = BlueprintDetail::Share(std::optional(Commons::Json::Deserialize<std::vector<T>>(*text)));
            auto unique = BlueprintDetail::KeepLastOfEachId(items);
            mustWrite = unique.size() != items.size();
            return unique;
        } catch (const std::exception&) {
            mustWrite = true;
            return {};
        }
    }

    Remote _remote;
};

/// What the game holds: forwards to its base repository; the default id answers null without loading anything.
template <typename T, typename TId>
class BlueprintClientRepository : public virtual Commons::IBlueprintClientRepository<T, TId> {
public:
    using Base = std::shared_ptr<Commons::IBlueprintClientRepository<T, TId>>;

    explicit BlueprintClientRepository(Base baseRepository) : _baseRepository(std::move(baseRepository)) {
        if (!_baseRepository) {
            throw Commons::ArgumentNullException("baseRepository");
        }
    }

    /// The synced repository of resourceName, its file in repositoryPath ("/" in the name becomes "-").
    BlueprintClientRepository(const std::string& resourceName, HttpClientPointer httpClient,
                              const std::string& repositoryPath)
        : BlueprintClientRepository(MakeCache(resourceName, std::move(httpClient), repositoryPath)) {}

    Commons::ItemPtr<T> Get(const TId& id) const override {
        if (id == TId{}) {
            return nullptr;
        }
        return _baseRepository->Get(id);
    }
    Commons::ItemList<T> GetRange(const std::vector<TId>& ids) const override { return _baseRepository->GetRange(ids); }
    Commons::ItemList<T> GetByCriteria(const Commons::BlueprintCriteria& criteria) const override {
        return _baseRepository->GetByCriteria(criteria);
    }
    Commons::ItemList<T> GetAll() const override { return _baseRepository->GetAll(); }

    /// Deletes the local file of a context and forgets the loaded list, when the base keeps a file.
    void Erase(const std::optional<std::string>& context = std::nullopt) {
        if (auto* cache = dynamic_cast<CachingBlueprintClientRepository<T, TId>*>(_baseRepository.get())) {
            cache->Erase(context);
        }
    }

    const Base& BaseRepository() const { return _baseRepository; }

private:
    static Base MakeCache(const std::string& resourceName, HttpClientPointer httpClient,
                          const std::string& repositoryPath) {
        Commons::JsonRepositoryConfig config;
        std::string fileName = resourceName;
        std::replace(fileName.begin(), fileName.end(), '/', '-');
        config.RepositoryName = fileName;
        config.RepositoryPath = repositoryPath;
        config.EmptyIfNotOnDisk = true;
        config.FlushContentOnDeserializationErrors = true;
        auto remote = std::make_shared<HttpBlueprintClientRepository<T, TId>>(resourceName, std::move(httpClient));
        return std::make_shared<CachingBlueprintClientRepository<T, TId>>(std::move(remote), std::move(config));
    }

    Base _baseRepository;
};

}  // namespace Zentor::Tidereach
