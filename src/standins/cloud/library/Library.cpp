#include "standins/cloud/library/Library.h"

#include <boost/json.hpp>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "foundation/io/DirectoryAdapter.h"
#include "standins/cloud/library/Files.h"

namespace Nimbus::Local {

Library& Library::Instance() {
    static Library library;
    return library;
}

void Library::Report(const Failure& failure) const {
    auto index = static_cast<int>(failure.Kind);
    if (index < 11) {
        if (Plain[index] != nullptr) {
            Plain[index](failure.Message.c_str());
        }
    } else if (Argument[index - 11] != nullptr) {
        Argument[index - 11](failure.Message.c_str(), failure.ParamName.c_str());
    }
}

char* Library::Text(const std::string& text) const {
    return TextFactory != nullptr ? TextFactory(text.c_str()) : strdup(text.c_str());
}

void Library::Post(std::function<void()> work) {
    std::scoped_lock lock(_lock);
    _queue.push_back(std::move(work));
}

void Library::Update() {
    std::vector<std::function<void()>> batch;
    {
        std::scoped_lock lock(_lock);
        // An Update from inside a callback would deliver out of order; the outer pump goes on instead.
        if (_updating) {
            return;
        }
        _updating = true;
        batch.swap(_queue);
    }
    // Work queued by these callbacks waits for the next Update, so a pump always ends.
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& error) {
            // A failed operation must not stop the others of this pump; the host's logger hears of it.
            if (Logger != nullptr) {
                Logger((std::string("A queued cloud operation failed: ") + error.what()).c_str());
            }
        } catch (...) {
        }
    }
    std::scoped_lock lock(_lock);
    _updating = false;
}

void Library::Start(const std::filesystem::path& home) {
    std::scoped_lock lock(_lock);
    // The host's home serves one start: a later start that names none is not sent into an old host's folder.
    _settings = LibrarySettings::Load(home.empty() ? _nextHome : home);
    _nextHome.clear();
    _started = true;
}

void Library::SetHome(const std::filesystem::path& home) {
    std::scoped_lock lock(_lock);
    _nextHome = home;
}

void Library::RecordApplication(const std::string& publisherName, const std::string& productName) {
    try {
        Files::WriteJson(DataFile("application.json"),
                         {{"PublisherName", publisherName}, {"ProductName", productName}});
    } catch (const std::exception&) {
        // Only a record: the library runs the same without it.
    }
}

const LibrarySettings& Library::Settings() {
    std::scoped_lock lock(_lock);
    if (!_started) {
        _settings = LibrarySettings::Load({});
        _started = true;
    }
    return _settings;
}

std::filesystem::path Library::DataFile(const std::string& name) {
    return Settings().DataFolder / name;
}

NimbusId Library::AskPage(std::int32_t kind, const std::string& locale, const std::string& address,
                          std::function<void(bool)> answer) {
    NimbusId request = 0;
    {
        std::scoped_lock lock(_lock);
        if (Presenter == nullptr) {
            return 0;
        }
        request = ++_lastPage;
        _pages.emplace(request, std::move(answer));
    }
    // The presenter is the host's callback: like every other one it runs inside the pump, never inside the call
    // that asked for the page.
    Post([this, request, kind, locale, address] {
        NimbusPagePresenter presenter = nullptr;
        {
            std::scoped_lock lock(_lock);
            presenter = Presenter;
        }
        if (presenter == nullptr) {
            AnswerPage(request, false);
            return;
        }
        presenter(request, kind, locale.c_str(), address.c_str());
    });
    return request;
}

void Library::SetPresenter(NimbusPagePresenter presenter) {
    std::scoped_lock lock(_lock);
    Presenter = presenter;
}

void Library::AnswerPage(NimbusId request, bool accepted) {
    std::function<void(bool)> answer;
    {
        std::scoped_lock lock(_lock);
        auto found = _pages.find(request);
        if (found == _pages.end()) {
            return;
        }
        answer = std::move(found->second);
        _pages.erase(found);
    }
    // The answer reaches the binding from the pump, like every other outcome.
    Post([answer, accepted] { answer(accepted); });
}

bool LibrarySettings::IsOffline() const {
    std::error_code failure;
    return std::filesystem::exists(Home / "offline", failure);
}

bool LibrarySettings::IsStalled() const {
    std::error_code failure;
    return std::filesystem::exists(Home / "stalled", failure);
}

LibrarySettings LibrarySettings::Load(const std::filesystem::path& home) {
    LibrarySettings settings;
    if (!home.empty()) {
        settings.Home = home;
    } else if (const char* fromEnvironment = std::getenv("NIMBUS_HOME")) {
        settings.Home = fromEnvironment;
    } else {
        settings.Home = Zentor::Commons::ProgramFolder() / "nimbus";
    }
    auto file = Files::ReadJson(settings.Home / "settings.json", boost::json::object());
    auto folder = [&](const char* key, const char* fallback) {
        std::filesystem::path path = fallback;
        if (file.is_object()) {
            if (const auto* value = file.as_object().if_contains(key); value != nullptr && value->is_string()) {
                path = std::string(value->as_string());
            }
        }
        return path.is_absolute() ? path : settings.Home / path;
    };
    settings.DataFolder = folder("DataFolder", "data");
    settings.ContentFolder = folder("ContentFolder", "content");
    if (file.is_object()) {
        if (const auto* value = file.as_object().if_contains("DownloadBytesPerUpdate"); value != nullptr) {
            boost::system::error_code failure;
            auto bytes = value->to_number<std::int64_t>(failure);
            settings.DownloadBytesPerUpdate = !failure && bytes > 0 ? bytes : 0;
        }
    }
    return settings;
}

const char* RequireText(const char* text, const char* name) {
    if (text == nullptr) {
        throw Failure{ErrorKind::ArgumentNull, "Value cannot be null.", name};
    }
    return text;
}

}  // namespace Nimbus::Local
