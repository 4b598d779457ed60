#include "automation/com/installed_factory.h"

#include <windows.h>
#include <objbase.h>

#include "common/wide_text.h"

namespace kestrane::automation::com {
namespace {

// In the order they are tried.
constexpr const char* kProgIds[] = {"Word.Application", "KWPS.Application", "WPS.Application"};

}  // namespace

std::optional<std::string> InstalledFactory::registered_prog_id() {
    for (const char* prog_id : kProgIds) {
        CLSID clsid;
        if (SUCCEEDED(CLSIDFromProgID(utf8_to_wide(prog_id).c_str(), &clsid))) return prog_id;
    }
    return std::nullopt;
}

std::shared_ptr<Application> InstalledFactory::create(std::string_view prog_id) {
    if (prog_id == kWordProgId) {
        if (std::optional<std::string> installed = registered_prog_id()) return com_.create(*installed);
        if (fallback_) return fallback_->create(prog_id);
    }
    return com_.create(prog_id);
}

int InstalledFactory::max_instances() const {
    if (!registered_prog_id() && fallback_) return fallback_->max_instances();
    return com_.max_instances();
}

}  // namespace kestrane::automation::com
