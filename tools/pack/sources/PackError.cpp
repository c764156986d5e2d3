/*
 * Turns a fault and its place into one line of text, and keeps faults in the order added.
 */
#include "pack/sources/PackError.h"

#include <ostream>

namespace Zentor::Tidereach::Pack {

std::string SourcePlace::ToString() const {
    return Line > 0 ? File + ":" + std::to_string(Line) : File;
}

// The base is built first, so ToString reads place before the member initialiser moves it away.
PackError::PackError(SourcePlace place, const std::string& message)
    : Exception(place.ToString() + ": " + message), _place(std::move(place)), _fault(message) {}

void PackReport::Add(const PackError& error) {
    _faults.push_back(error);
}

void PackReport::Add(SourcePlace place, const std::string& message) {
    _faults.emplace_back(std::move(place), message);
}

void PackReport::Print(std::ostream& out) const {
    for (const PackError& fault : _faults) {
        out << fault.what() << '\n';
    }
}

}  // namespace Zentor::Tidereach::Pack
