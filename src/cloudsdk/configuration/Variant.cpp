#include "cloudsdk/configuration/Variant.h"

namespace Nimbus {

Variant::Variant() {
    _handle = Native::Nimbus_new_Variant_0();
    _owns = true;
}

Variant::Variant(const std::string& value) {
    Adopt(Native::Nimbus_new_Variant_1(value.c_str()), true);
}

Variant::Variant(bool value) {
    _handle = Native::Nimbus_new_Variant_2(value);
    _owns = true;
}

Variant::Variant(std::int32_t value) {
    _handle = Native::Nimbus_new_Variant_3(value);
    _owns = true;
}

Variant::Variant(std::int64_t value) {
    _handle = Native::Nimbus_new_Variant_4(value);
    _owns = true;
}

Variant::Variant(double value) {
    _handle = Native::Nimbus_new_Variant_5(value);
    _owns = true;
}

Variant::Variant(const Variant& other) : Proxy() {
    Adopt(Native::Nimbus_new_Variant_6(GetHandle(other)), true);
}

}  // namespace Nimbus
