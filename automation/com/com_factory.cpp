#include "automation/com/com_factory.h"

#include "automation/com/apartment.h"
#include "automation/com/com_objects.h"
#include "common/wide_text.h"

namespace kestrane::automation::com {

std::shared_ptr<Application> ComFactory::create(std::string_view prog_id) {
    join_apartment();
    return make_application(std::make_shared<Session>(utf8_to_wide(prog_id), options_));
}

}  // namespace kestrane::automation::com
