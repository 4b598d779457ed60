#include "automation/com/variant.h"

#include <windows.h>

#include <stdexcept>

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

std::wstring utf8_to_wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    // Without MB_ERR_INVALID_CHARS an invalid sequence becomes U+FFFD.
    int size = static_cast<int>(utf8.size());
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
    return out;
}

std::string wide_to_utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    int size = static_cast<int>(wide.size());
    int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

}  // namespace kestrane::automation::com
