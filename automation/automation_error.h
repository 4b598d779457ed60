#pragma once
// A failed call into the word processor's object model, with the reason to show the user.
// A COM backend turns a failed HRESULT into one of these; the built-in engine throws it too.
#include <stdexcept>
#include <string>

namespace kestrane::automation {

class AutomationError : public std::runtime_error {
public:
    explicit AutomationError(const std::string& reason) : std::runtime_error(reason) {}
    std::string reason() const { return what(); }
};

}  // namespace kestrane::automation
