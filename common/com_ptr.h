#pragma once
// An owning pointer to a COM interface: one reference, released when it goes. Shared by
// every Windows file that holds COM objects (structured storage, automation, dialogs).
#include <unknwn.h>

#include <utility>

namespace kestrane {

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference the caller already holds.
    static ComPtr adopt(T* raw) {
        ComPtr p;
        p.raw_ = raw;
        return p;
    }
    ComPtr(const ComPtr& other) : raw_(other.raw_) {
        if (raw_) raw_->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(raw_, other.raw_);
        return *this;
    }
    ~ComPtr() { reset(); }

    void reset() {
        if (T* raw = std::exchange(raw_, nullptr)) raw->Release();
    }
    T* get() const { return raw_; }
    T* operator->() const { return raw_; }
    explicit operator bool() const { return raw_ != nullptr; }
    // For calls that hand out a new reference through T**.
    T** put() {
        reset();
        return &raw_;
    }

private:
    T* raw_ = nullptr;
};

}  // namespace kestrane
