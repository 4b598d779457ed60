#pragma once
// A pugixml writer that appends what it is given to a string.
#include <cstddef>
#include <string>

#include <pugixml.hpp>

namespace kestrane::docx {

class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

private:
    std::string& out_;
};

}  // namespace kestrane::docx
