#include "automation/office/file_url.h"

#include <osl/file.hxx>
#include <osl/thread.h>

#include "automation/office/uno_text.h"

namespace kestrane::office {

std::string file_url(const std::filesystem::path& absolute) {
    const std::string& bytes = absolute.native();
    const rtl::OUString system(bytes.data(), static_cast<sal_Int32>(bytes.size()), osl_getThreadTextEncoding());
    rtl::OUString url;
    if (osl::FileBase::getFileURLFromSystemPath(system, url) != osl::FileBase::E_None) return {};
    return to_utf8(url);
}

}  // namespace kestrane::office
