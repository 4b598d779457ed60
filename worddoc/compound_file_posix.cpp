#include "worddoc/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include "worddoc/gobject_ref.h"
#include "worddoc/gsf_file_name.h"
#include "worddoc/gsf_types.h"

namespace kestrane::worddoc {

struct CompoundFile::Handle {
    Ref<GsfInfile> infile;

    // Takes over the input's reference.
    static Expected<CompoundFile> wrap(GsfInput* input);
};

CompoundFile::CompoundFile(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
CompoundFile::CompoundFile(CompoundFile&&) noexcept = default;
CompoundFile& CompoundFile::operator=(CompoundFile&&) noexcept = default;
CompoundFile::~CompoundFile() = default;

Expected<CompoundFile> CompoundFile::Handle::wrap(GsfInput* raw) {
    Ref<GsfInput> input(raw);
    if (!input) return Reason::cannot_open;
    GError* error = nullptr;
    Ref<GsfInfile> infile(gsf_infile_msole_new(input.get(), &error));
    if (error) g_error_free(error);
    if (!infile) return Reason::not_doc;
    auto handle = std::make_unique<Handle>();
    handle->infile = std::move(infile);
    return CompoundFile(std::move(handle));
}

Expected<CompoundFile> CompoundFile::open_bytes(std::string_view bytes) {
    register_gsf_types();
    // The memory input reads the caller's buffer in place: nothing is copied.
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                           static_cast<gsf_off_t>(bytes.size()), FALSE);
    if (!input) return Reason::not_doc;
    return Handle::wrap(input);
}

Expected<CompoundFile> CompoundFile::open_file(const std::filesystem::path& path) {
    register_gsf_types();
    GError* error = nullptr;
    GsfInput* input = gsf_input_stdio_new(gsf_file_name(path).c_str(), &error);
    if (error) g_error_free(error);
    return Handle::wrap(input);
}

Expected<void> CompoundFile::read(const char* name, std::string& out, bool missing_is_not_doc) const {
    Ref<GsfInput> child(gsf_infile_child_by_name(handle_->infile.get(), name));
    if (!child) return missing_is_not_doc ? Reason::not_doc : Reason::damaged;
    const gsf_off_t size = gsf_input_size(child.get());
    if (size < 0 || static_cast<std::uint64_t>(size) > kStreamSizeCap) return Reason::damaged;
    out.resize(static_cast<std::size_t>(size));
    if (size > 0 && !gsf_input_read(child.get(), out.size(), reinterpret_cast<guint8*>(out.data())))
        return Reason::damaged;
    return {};
}

bool CompoundFile::has(const char* name) const {
    Ref<GsfInput> child(gsf_infile_child_by_name(handle_->infile.get(), name));
    return child != nullptr;
}

}  // namespace kestrane::worddoc
