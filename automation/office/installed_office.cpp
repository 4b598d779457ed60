#include "automation/office/office_options.h"

namespace kestrane::office {

std::filesystem::path installed_office() { return std::filesystem::path(KESTRANE_OFFICE_PROGRAM) / "soffice.bin"; }

}  // namespace kestrane::office
