#include "services/tutorial/FtueProgressStore.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/json/Json.h"

#include <boost/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Zentor::Tidereach::Game {

namespace FtueProgressStoreFile {

bool IsArrayOfTexts(const boost::json::value* value) {
    if (value == nullptr || !value->is_array()) {
        return false;
    }
    const auto& array = value->get_array();
    return std::all_of(array.begin(), array.end(), [](const boost::json::value& id) { return id.is_string(); });
}

}  // namespace FtueProgressStoreFile

FtueProgressStore::FtueProgressStore(std::filesystem::path folder) : _file(folder / FileName) {}

FtueStepsCompleted FtueProgressStore::Load() const {
    std::ifstream input(_file, std::ios::binary);
    if (!input) {
        return {};
    }
    std::stringstream text;
    text << input.rdbuf();
    try {
        auto parsed = Commons::Json::Parse(text.str());
        if (!parsed.is_object() ||
            !FtueProgressStoreFile::IsArrayOfTexts(parsed.get_object().if_contains("StepsCompleted"))) {
            return {};
        }
        return Commons::Json::FromValue<FtueStepsCompleted>(parsed);
    } catch (const std::exception&) {
        return {};
    }
}

void FtueProgressStore::Save(const FtueStepsCompleted& progress) const {
    auto temporary = _file;
    temporary += ".tmp";
    {
        std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
        output << Commons::Json::Serialize(progress);
        output.close();
        if (!output) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw Commons::IOException("The tutorial progress could not be written to " + temporary.string() + ".");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, _file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw Commons::IOException("The tutorial progress could not be saved as " + _file.string() + ".");
    }
}

void FtueProgressStore::Erase() const {
    std::error_code ignored;
    std::filesystem::remove(_file, ignored);
}

}  // namespace Zentor::Tidereach::Game
