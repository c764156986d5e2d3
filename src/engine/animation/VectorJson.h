// JSON for the vector types that animation records carry: a vector is an array of its components, [x, y, z], and a
// quaternion is written as Euler angles in degrees, as content writes rotations.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "foundation/json/JsonFwd.h"

namespace glm {

// Found by argument-dependent lookup, so they live in the types' own namespace.
void WriteJson(boost::json::value& out, const vec2& value);
void ReadJson(const boost::json::value& in, vec2& value);
void WriteJson(boost::json::value& out, const vec3& value);
void ReadJson(const boost::json::value& in, vec3& value);
void WriteJson(boost::json::value& out, const vec4& value);
void ReadJson(const boost::json::value& in, vec4& value);

}  // namespace glm
