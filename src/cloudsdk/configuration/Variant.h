// The tagged value of configuration reads and profile fields.
#pragma once

#include <cstdint>
#include <string>

#include "cloudsdk/bridge/Bridge.h"

namespace Nimbus {

class Variant : public Proxy<Variant> {
public:
    static constexpr const char* ClassName = "Nimbus.Variant";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Variant(handle); }

    enum class VariantType : std::int32_t {
        TypeNull = 0,
        TypeString = 1,
        TypeBoolean = 2,
        TypeInt = 3,
        TypeDouble = 4
    };

    Variant();
    explicit Variant(const std::string& value);
    /// A text literal is a text: without this overload it would convert to bool.
    explicit Variant(const char* value) : Variant(std::string(value)) {}
    explicit Variant(bool value);
    explicit Variant(std::int32_t value);
    explicit Variant(std::int64_t value);
    explicit Variant(double value);
    Variant(const Variant& other);
    Variant& operator=(const Variant&) = delete;
    /// Wraps a value the library holds; owns decides whether releasing deletes it.
    Variant(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

    VariantType GetVariantType() const {
        return static_cast<VariantType>(Native::Nimbus_Variant_GetVariantType(Live()));
    }
    std::string StringValue() const { return Bridge::TakeText(Native::Nimbus_Variant_StringValue(Live())); }
    std::int64_t IntValue() const { return Native::Nimbus_Variant_IntValue(Live()); }
    double DoubleValue() const { return Native::Nimbus_Variant_DoubleValue(Live()); }
    bool BoolValue() const { return Native::Nimbus_Variant_BoolValue(Live()); }
};

}  // namespace Nimbus
