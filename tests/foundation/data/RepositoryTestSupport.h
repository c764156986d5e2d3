// Records, a scratch folder and a fixed clock for the repository tests.
#pragma once

#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/identity/GuidAdapter.h"
#include "foundation/json/JsonFwd.h"
#include "foundation/time/Clock.h"

#include <boost/describe/class.hpp>
#include <boost/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace Zentor::Commons::RepositoryTests {

/// Writes normally, or fails to, so that a save can be made to fail halfway through.
struct Fragile {
    bool Fails = false;
};

// Throws before touching the output. Once past the check Fails is false, so the literal false is
// the value's true state and ReadJson restores it.
inline void WriteJson(boost::json::value& out, const Fragile& value) {
    if (value.Fails) {
        throw FormatException("This value refuses to be written.");
    }
    out = false;
}

// A file that holds true here loads a value that will refuse to be written again; as_bool throws
// if the JSON is not a boolean.
inline void ReadJson(const boost::json::value& in, Fragile& value) {
    value.Fails = in.as_bool();
}

struct Note : RepositoryItemBase<Guid> {
    std::string Text;
    std::vector<int> Marks;
    Fragile Guard;
};
// Naming the base in the description makes its members reachable along with the three listed here.
BOOST_DESCRIBE_STRUCT(Note, (RepositoryItemBase<Guid>), (Text, Marks, Guard))

struct Label : RepositoryItemBase<std::string> {
    std::string Text;
};
BOOST_DESCRIBE_STRUCT(Label, (RepositoryItemBase<std::string>), (Text))

inline Note MakeNote(std::string text) {
    Note note;
    note.Text = std::move(text);
    return note;
}

/// A fresh folder for one test, removed afterwards, with the clock fixed so that time stamps are known.
class RepositoryFolder {
public:
    static constexpr std::int64_t StartTicks = 638'000'000'000'000'000;

    // The clock is installed last: if creating the folder throws, the destructor does not run and
    // no clock is left behind.
    RepositoryFolder() : _clock(std::make_shared<VirtualClock>(StartTicks)) {
        std::random_device device;
        // The random number keeps test runs that share the temporary directory apart.
        _path = std::filesystem::temp_directory_path() / ("tidereach-data-" + std::to_string(device()));
        std::filesystem::create_directories(_path);
        Clock::Install(_clock);
    }

    ~RepositoryFolder() {
        Clock::Install(nullptr);
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, which matters because
        // an exception leaving a destructor ends the program.
        std::filesystem::remove_all(_path, ignored);
    }

    // A copy would delete the same folder and uninstall the clock a second time.
    RepositoryFolder(const RepositoryFolder&) = delete;
    RepositoryFolder& operator=(const RepositoryFolder&) = delete;

    std::string Path() const { return _path.string(); }
    std::filesystem::path File(const std::string& name) const { return _path / (name + ".json"); }
    VirtualClock& Time() { return *_clock; }

    // The temporary stream closes at the end of the statement, so the text is written out when Put
    // returns. Earlier content is replaced.
    void Put(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }

    // A missing file gives an empty string, the same as an empty file.
    std::string Text(const std::string& name) const {
        std::ifstream stream(File(name));
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no specified order, so the names are sorted to make comparisons
        // repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::shared_ptr<VirtualClock> _clock;
    std::filesystem::path _path;
};

}  // namespace Zentor::Commons::RepositoryTests
