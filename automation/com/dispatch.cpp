#include "automation/com/dispatch.h"

#include "automation/automation_error.h"

namespace kestrane::automation::com {

Dispatch Dispatch::get(std::string_view member, std::string kind) const {
    return object(member, session_->invoke(object_.get(), generation_, kind_, member, Call::get), std::move(kind));
}

Dispatch Dispatch::call_for(std::string_view member, std::vector<Variant> arguments, std::string kind) const {
    return object(member, session_->invoke(object_.get(), generation_, kind_, member, Call::method, std::move(arguments)),
                  std::move(kind));
}

Dispatch Dispatch::object(std::string_view member, Variant result, std::string kind) const {
    const VARIANT& v = result.value();
    if (v.vt != VT_DISPATCH || !v.pdispVal)
        throw AutomationError("Word 的 " + kind_ + "." + std::string(member) + " 没有给出对象");
    v.pdispVal->AddRef();
    return Dispatch(session_, ComPtr<IDispatch>::adopt(v.pdispVal), generation_, std::move(kind));
}

void Dispatch::put(std::string_view member, Variant value) const {
    std::vector<Variant> arguments;
    arguments.push_back(std::move(value));
    session_->invoke(object_.get(), generation_, kind_, member, Call::put, std::move(arguments));
}

void Dispatch::call(std::string_view member, std::vector<Variant> arguments) const {
    session_->invoke(object_.get(), generation_, kind_, member, Call::method, std::move(arguments));
}

Dispatch Dispatch::first(std::string kind) const {
    return Dispatch(session_, session_->first_member(object_.get(), generation_, kind_), generation_,
                    std::move(kind));
}

}  // namespace kestrane::automation::com
