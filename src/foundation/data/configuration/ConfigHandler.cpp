#include "foundation/data/configuration/ConfigHandler.h"

namespace Zentor::Commons {

ReadOnlyConfigHandler::ReadOnlyConfigHandler(std::shared_ptr<const IReadOnlyConfigRepository> repository)
    : _repository(std::move(repository)) {
    if (!_repository) {
        throw ArgumentNullException("repository");
    }
}

std::optional<boost::json::value> ReadOnlyConfigHandler::FindValue(const std::string& key) const {
    if (!_repository) {
        return std::nullopt;
    }
    auto item = _repository->Get(key);
    if (!item || item->Value.is_null()) {
        return std::nullopt;
    }
    return item->Value;
}

ConfigHandler::ConfigHandler(std::shared_ptr<IConfigRepository> repository)
    : ReadOnlyConfigHandler(repository), _configRepository(std::move(repository)) {}

void ConfigHandler::SetValue(const std::string& key, boost::json::value value) {
    // A record that writes as null (an empty optional, a null pointer) is no record: reads would fall back to the
    // default anyway, so the entry goes rather than being kept as a stored null.
    if (value.is_null()) {
        Remove(key);
        return;
    }
    ConfigItem item;
    item.Id = key;
    item.Value = std::move(value);
    if (auto stored = _configRepository->Get(key)) {
        item.CreatedAt = stored->CreatedAt;
        _configRepository->Update(item);
    } else {
        _configRepository->Create(item);
    }
}

void ConfigHandler::Remove(const std::string& key) {
    _configRepository->Delete(key);
}

}  // namespace Zentor::Commons
