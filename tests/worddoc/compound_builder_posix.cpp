// Compound files for the .doc fixtures, written and listed through libgsf.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include "doc_builder.h"
#include "worddoc/compound_file.h"

namespace kestrane::test {

std::string compound_file(const std::vector<std::pair<std::string, std::string>>& streams) {
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* outfile = gsf_outfile_msole_new(memory);
    for (const auto& [name, bytes] : streams) {
        GsfOutput* child = gsf_outfile_new_child(outfile, name.c_str(), FALSE);
        gsf_output_write(child, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
        gsf_output_close(child);
        g_object_unref(child);
    }
    gsf_output_close(GSF_OUTPUT(outfile));
    g_object_unref(outfile);
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
    std::string file(reinterpret_cast<const char*>(data), static_cast<std::size_t>(gsf_output_size(memory)));
    g_object_unref(memory);
    return file;
}

namespace {

void list_streams(GsfInfile* dir, const std::string& prefix, std::map<std::string, std::string>& out) {
    for (int i = 0; i < gsf_infile_num_children(dir); ++i) {
        GsfInput* child = gsf_infile_child_by_index(dir, i);
        const std::string name = prefix + gsf_infile_name_by_index(dir, i);
        if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
            out[name + "/"] = "";
            list_streams(GSF_INFILE(child), name + "/", out);
        } else {
            std::string bytes(static_cast<std::size_t>(gsf_input_size(child)), '\0');
            if (!bytes.empty()) gsf_input_read(child, bytes.size(), reinterpret_cast<guint8*>(bytes.data()));
            out[name] = bytes;
        }
        g_object_unref(child);
    }
}

}  // namespace

std::map<std::string, std::string> compound_streams(const std::string& file) {
    (void)worddoc::CompoundFile::open_bytes(file);  // registers libgsf's types
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()), file.size(), FALSE);
    GsfInfile* infile = gsf_infile_msole_new(input, nullptr);
    std::map<std::string, std::string> out;
    if (infile) {
        list_streams(infile, "", out);
        g_object_unref(infile);
    }
    g_object_unref(input);
    return out;
}

}  // namespace kestrane::test
