#pragma once
// The object model over IDispatch: each call of the interface is one property get,
// property put or method call on Word's object of the same name.
#include <memory>

#include "automation/com/session.h"
#include "automation/object_model.h"

namespace kestrane::automation::com {

std::shared_ptr<Application> make_application(std::shared_ptr<Session> session);

}  // namespace kestrane::automation::com
