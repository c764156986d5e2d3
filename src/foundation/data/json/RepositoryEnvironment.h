// What the file repositories take from the platform: the time stamps, new ids, the default folder and the names
// that their messages and files use.
#pragma once

#include "foundation/identity/Guid.h"
#include "foundation/time/DateTime.h"

#include <string>
#include <typeinfo>

namespace Zentor::Commons::RepositoryEnvironment {

/// The current UTC time, as the rules see it (a thread may have fixed it).
DateTime UtcNow();
Guid NewGuid();
/// The base folder of the game's data followed by "Blueprints".
std::string DefaultFolder();
/// "Zentor::Commons::Character" gives "Character"; template arguments are kept.
std::string ShortTypeName(const std::type_info& type);
/// The full name with "." between namespaces, fit for a file name: "Zentor.Commons.JsonConfigRepository".
std::string FullTypeName(const std::type_info& type);

}  // namespace Zentor::Commons::RepositoryEnvironment
