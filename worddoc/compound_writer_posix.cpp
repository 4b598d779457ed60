// The compound file rewritten through libgsf, which writes OLE2 as it reads it.
#include "worddoc/compound_writer.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

#include <cstring>
#include <memory>

#include "worddoc/compound_file.h"
#include "worddoc/gobject_ref.h"
#include "worddoc/gsf_types.h"

namespace kestrane::worddoc {

namespace {

using docx::Reason;

// Storages nest; a file nested deeper than this counts as damaged.
constexpr int kDepthCap = 32;

bool write_all(GsfOutput* out, std::string_view bytes) {
    return bytes.empty() || gsf_output_write(out, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
}

// The class id a storage carries, copied to its new copy.
void copy_class_id(GsfInfile* from, GsfOutfile* to) {
    guint8 clsid[16];
    if (GSF_IS_INFILE_MSOLE(from) && gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(from), clsid))
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(to), clsid);
}

class Copier {
public:
    explicit Copier(const std::vector<StreamBytes>& replaced) : replaced_(replaced), used_(replaced.size(), false) {}

    Expected<void> storage(GsfInfile* from, GsfOutfile* to, int depth) {
        if (depth > kDepthCap) return Reason::damaged;
        copy_class_id(from, to);
        const int n = gsf_infile_num_children(from);
        for (int i = 0; i < n; ++i) {
            const char* name = gsf_infile_name_by_index(from, i);
            Ref<GsfInput> child(gsf_infile_child_by_index(from, i));
            if (!name || !child) return Reason::damaged;
            const bool is_storage = GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
            Ref<GsfOutput> out(gsf_outfile_new_child(to, name, is_storage ? TRUE : FALSE));
            if (!out) return Reason::cannot_write;
            Expected<void> copied = is_storage ? storage(GSF_INFILE(child.get()), GSF_OUTFILE(out.get()), depth + 1)
                                               : stream(child.get(), out.get(), depth == 0 ? name : nullptr);
            if (!gsf_output_close(out.get()) && copied) return Reason::cannot_write;
            if (!copied) return copied;
        }
        return {};
    }

    bool all_used() const {
        for (bool used : used_)
            if (!used) return false;
        return true;
    }

private:
    Expected<void> stream(GsfInput* from, GsfOutput* to, const char* top_name) {
        if (top_name) {
            for (std::size_t i = 0; i < replaced_.size(); ++i) {
                if (replaced_[i].name != top_name) continue;
                used_[i] = true;
                return write_all(to, replaced_[i].bytes) ? Expected<void>() : Reason::cannot_write;
            }
        }
        gsf_off_t left = gsf_input_size(from);
        if (left < 0 || static_cast<std::uint64_t>(left) > kStreamSizeCap) return Reason::damaged;
        guint8 buffer[4096];
        while (left > 0) {
            const std::size_t n = left < gsf_off_t(sizeof buffer) ? static_cast<std::size_t>(left) : sizeof buffer;
            if (!gsf_input_read(from, n, buffer)) return Reason::damaged;
            if (!gsf_output_write(to, n, buffer)) return Reason::cannot_write;
            left -= static_cast<gsf_off_t>(n);
        }
        return {};
    }

    const std::vector<StreamBytes>& replaced_;
    std::vector<bool> used_;
};

}  // namespace

Expected<std::string> rewrite_whole_compound(std::string_view file, const std::vector<StreamBytes>& replaced) {
    register_gsf_types();
    Ref<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()),
                                             static_cast<gsf_off_t>(file.size()), FALSE));
    if (!input) return Reason::damaged;
    GError* error = nullptr;
    Ref<GsfInfile> infile(gsf_infile_msole_new(input.get(), &error));
    if (error) g_error_free(error);
    if (!infile) return Reason::damaged;

    Ref<GsfOutput> memory(gsf_output_memory_new());
    if (!memory) return Reason::cannot_write;
    Ref<GsfOutfile> outfile(gsf_outfile_msole_new(memory.get()));
    if (!outfile) return Reason::cannot_write;
    Copier copier(replaced);
    Expected<void> copied = copier.storage(infile.get(), outfile.get(), 0);
    const bool closed = gsf_output_close(GSF_OUTPUT(outfile.get()));
    if (!copied) return copied.reason();
    if (!closed) return Reason::cannot_write;
    if (!copier.all_used()) return Reason::damaged;
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    const gsf_off_t size = gsf_output_size(memory.get());
    if (!data || size < 0) return Reason::cannot_write;
    return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace kestrane::worddoc
