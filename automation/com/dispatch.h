#pragma once
// One object of the word processor's object model, reached through IDispatch from a
// given instance (generation) of the session, and named by its kind for reasons.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/com/session.h"

namespace kestrane::automation::com {

class Dispatch {
public:
    Dispatch(std::shared_ptr<Session> session, ComPtr<IDispatch> object, unsigned generation, std::string kind)
        : session_(std::move(session)), object_(std::move(object)), generation_(generation), kind_(std::move(kind)) {}

    // The object a property gives, of the named kind.
    Dispatch get(std::string_view member, std::string kind) const;
    // The object a method gives, of the named kind.
    Dispatch call_for(std::string_view member, std::vector<Variant> arguments, std::string kind) const;
    void put(std::string_view member, Variant value) const;
    // A method whose result is not used.
    void call(std::string_view member, std::vector<Variant> arguments = {}) const;
    // The first member the collection's enumeration yields, of the named kind.
    Dispatch first(std::string kind) const;

    Session& session() const { return *session_; }
    unsigned generation() const { return generation_; }

private:
    Dispatch object(std::string_view member, Variant result, std::string kind) const;

    std::shared_ptr<Session> session_;
    ComPtr<IDispatch> object_;
    unsigned generation_;
    std::string kind_;
};

}  // namespace kestrane::automation::com
