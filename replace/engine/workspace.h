#pragma once
// Buffers kept by the engine from one document to the next, so that a batch does not take
// (and fault in) fresh memory for every part of every document it opens and stores.
#include <memory>
#include <string>
#include <vector>

#include "docx/package_writer.h"
#include "docx/story_text.h"
#include "docx/xml_part.h"
#include "replace/engine/body_probe.h"

namespace kestrane::engine {

struct LoadedPart {
    std::string name;
    docx::XmlPart xml;
    bool changed = false;
};

class Workspace {
public:
    std::unique_ptr<LoadedPart> take_part();
    // The part's tree is dropped; its byte buffer is kept for the next one.
    void give_back(std::unique_ptr<LoadedPart> part);

    std::string take_buffer();
    void give_back(std::string buffer);

    docx::StoryReader& reader() { return reader_; }
    BodyProbe& probe() { return probe_; }
    docx::PackageStore& store() { return store_; }
    // The bytes the probe scans: one document's main part at a time, that of the owner.
    std::string& probe_bytes() { return probe_bytes_; }
    const void* probe_owner = nullptr;

private:
    std::vector<std::unique_ptr<LoadedPart>> parts_;
    std::vector<std::string> buffers_;
    docx::StoryReader reader_;
    BodyProbe probe_;
    docx::PackageStore store_;
    std::string probe_bytes_;
};

}  // namespace kestrane::engine
