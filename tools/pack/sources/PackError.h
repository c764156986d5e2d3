// Faults in the content, each naming the file and line it was found at.
#pragma once

#include "foundation/errors/Exceptions.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Pack {

/// A place in the content: the file relative to the content folder, and its 1-based line (0 for the whole file).
struct SourcePlace {
    std::string File;
    int Line = 0;

    /// "heroes/ember.yaml:12", or only the file when the line is unknown.
    std::string ToString() const;
};

/// A piece of content that cannot be packed. The message says what is wrong in the author's words.
class PackError : public Commons::Exception {
public:
    PackError(SourcePlace place, const std::string& message);

    const SourcePlace& Place() const { return _place; }
    /// The message without the place.
    const std::string& Fault() const { return _fault; }

private:
    SourcePlace _place;
    std::string _fault;
};

/// Gathers the faults of one run, so that an author sees all of them at once rather than one a build.
class PackReport {
public:
    void Add(const PackError& error);
    void Add(SourcePlace place, const std::string& message);

    bool Clean() const { return _faults.empty(); }
    const std::vector<PackError>& Faults() const { return _faults; }

    /// One line a fault, "file:line: message", in the order they were found.
    void Print(std::ostream& out) const;

private:
    std::vector<PackError> _faults;
};

}  // namespace Zentor::Tidereach::Pack
