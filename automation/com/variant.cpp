#include "automation/com/variant.h"

#include <windows.h>

#include <stdexcept>

#include "common/wide_text.h"

namespace kestrane::automation::com {

namespace {

BSTR alloc_bstr(std::wstring_view text) {
    BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!b) throw std::bad_alloc();
    return b;
}

}  // namespace

Variant Variant::boolean(bool b) {
    Variant v;
    v.value_.vt = VT_BOOL;
    v.value_.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

Variant Variant::int32(int i) {
    Variant v;
    v.value_.vt = VT_I4;
    v.value_.lVal = i;
    return v;
}

Variant Variant::text(std::string_view utf8) { return wide(utf8_to_wide(utf8)); }

Variant Variant::wide(std::wstring_view text) {
    Variant v;
    v.value_.bstrVal = alloc_bstr(text);
    v.value_.vt = VT_BSTR;
    return v;
}

Variant Variant::copy() const {
    Variant v;
    // VariantCopy only reads its source; its declaration predates const.
    if (FAILED(VariantCopy(&v.value_, const_cast<VARIANT*>(&value_)))) throw std::bad_alloc();
    return v;
}

}  // namespace kestrane::automation::com
