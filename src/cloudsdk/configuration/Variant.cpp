#include "cloudsdk/configuration/Variant.h"

namespace Nimbus {

Variant::Variant() {
    Adopt(Native::Nimbus_new_Variant_0(), true);
}

Variant::Variant(const std::string& value) {
    Adopt(Native::Nimbus_new_Variant_1(value.c_str()), true);
}

Variant::Variant(bool value) {
    Adopt(Native::Nimbus_new_Variant_2(value), true);
}

Variant::Variant(std::int32_t value) {
    Adopt(Native::Nimbus_new_Variant_3(value), true);
}

Variant::Variant(std::int64_t value) {
    Adopt(Native::Nimbus_new_Variant_4(value), true);
}

Variant::Variant(double value) {
    Adopt(Native::Nimbus_new_Variant_5(value), true);
}

Variant::Variant(const Variant& other) : Proxy() {
    Adopt(Native::Nimbus_new_Variant_6(GetHandle(other)), true);
}

}  // namespace Nimbus
