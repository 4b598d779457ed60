#include "worddoc/gsf_types.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace kestrane::worddoc {

void register_gsf_types() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        (void)gsf_input_get_type();
        (void)gsf_infile_get_type();
        (void)gsf_input_memory_get_type();
        (void)gsf_input_stdio_get_type();
        (void)gsf_infile_msole_get_type();
        (void)gsf_output_get_type();
        (void)gsf_outfile_get_type();
        (void)gsf_output_memory_get_type();
        (void)gsf_outfile_msole_get_type();
    });
}

}  // namespace kestrane::worddoc
