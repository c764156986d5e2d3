/*
 * Converts glm vectors of two, three and four floats to and from JSON arrays. The overloads in
 * namespace glm pass straight to two templates, which take the component count from V::length(),
 * so both directions agree on the array's size.
 */
#include "engine/animation/VectorJson.h"

#include <string>

#include <boost/json/value.hpp>

#include "foundation/errors/Exceptions.h"

namespace VectorJson {

// Replaces whatever out held with a new array. Each float is widened to double without loss.
template <class V>
void WriteVector(boost::json::value& out, const V& value) {
    auto& array = out.emplace_array();
    for (int index = 0; index < V::length(); ++index) {
        array.emplace_back(static_cast<double>(value[index]));
    }
}

// Reads into a temporary first, so value is unchanged when a later element turns out not to be a
// number. A vec3 takes [1, 2.5, 3], whole numbers included, but throws for [1, 2] or [1, "2", 3].
template <class V>
void ReadVector(const boost::json::value& in, V& value) {
    const auto* array = in.if_array();
    if (!array || array->size() != static_cast<std::size_t>(V::length())) {
        throw Zentor::Commons::FormatException("expected an array of " + std::to_string(V::length()) + " numbers");
    }
    V read{};
    for (int index = 0; index < V::length(); ++index) {
        const auto& element = (*array)[static_cast<std::size_t>(index)];
        if (!element.is_number()) {
            throw Zentor::Commons::FormatException("expected an array of " + std::to_string(V::length()) + " numbers");
        }
        read[index] = static_cast<float>(element.to_number<double>());
    }
    value = read;
}

}  // namespace VectorJson

namespace glm {

void WriteJson(boost::json::value& out, const vec2& value) {
    VectorJson::WriteVector(out, value);
}
void ReadJson(const boost::json::value& in, vec2& value) {
    VectorJson::ReadVector(in, value);
}
void WriteJson(boost::json::value& out, const vec3& value) {
    VectorJson::WriteVector(out, value);
}
void ReadJson(const boost::json::value& in, vec3& value) {
    VectorJson::ReadVector(in, value);
}
void WriteJson(boost::json::value& out, const vec4& value) {
    VectorJson::WriteVector(out, value);
}
void ReadJson(const boost::json::value& in, vec4& value) {
    VectorJson::ReadVector(in, value);
}

}  // namespace glm
