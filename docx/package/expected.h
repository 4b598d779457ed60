#pragma once
// A value or the reason it could not be had: the reader reports failures as values.
#include <utility>
#include <variant>

#include "docx/package/reason.h"

namespace kestrane::docx {

template <class T>
class Expected {
public:
    Expected(T value) : state_(std::move(value)) {}
    Expected(Reason reason) : state_(reason) {}

    explicit operator bool() const { return state_.index() == 0; }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    Reason reason() const { return std::get<1>(state_); }

private:
    std::variant<T, Reason> state_;
};

template <>
class Expected<void> {
public:
    Expected() = default;
    Expected(Reason reason) : failed_(true), reason_(reason) {}

    explicit operator bool() const { return !failed_; }
    Reason reason() const { return reason_; }

private:
    bool failed_ = false;
    Reason reason_ = Reason::damaged;
};

}  // namespace kestrane::docx
