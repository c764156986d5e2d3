// The last start-up module. It registers nothing and changes nothing: it only keeps its place at the end of the
// module list. (A build that strips code it cannot see referenced needs the value conversions named somewhere; a
// linked C++ program keeps every conversion it calls, so there is nothing to name here.)
#pragma once

#include "foundation/modules/ModuleBase.h"

namespace Zentor::Tidereach::Game {

class BytecodeStrippingModule final : public Commons::ModuleBase {};

}  // namespace Zentor::Tidereach::Game
