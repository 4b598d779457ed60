#pragma once
// VARIANT arguments and results, cleared when they go. Texts become BSTRs in UTF-16
// straight from UTF-8 or from a native path, never through the ANSI code page.
#include <oaidl.h>

#include <string>
#include <string_view>

namespace kestrane::automation::com {

class Variant {
public:
    Variant() { VariantInit(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    Variant(Variant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
    Variant& operator=(Variant&& other) noexcept {
        if (this != &other) {
            VariantClear(&value_);
            value_ = other.value_;
            VariantInit(&other.value_);
        }
        return *this;
    }
    ~Variant() { VariantClear(&value_); }

    static Variant boolean(bool b);               // VT_BOOL
    static Variant int32(int i);                  // VT_I4
    static Variant text(std::string_view utf8);   // VT_BSTR
    static Variant wide(std::wstring_view text);  // VT_BSTR

    Variant copy() const;

    VARIANT* get() { return &value_; }
    const VARIANT& value() const { return value_; }

private:
    VARIANT value_;
};

}  // namespace kestrane::automation::com
