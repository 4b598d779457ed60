#include "support/mixed_tree.h"

#include <fstream>

#include "docx/package/package.h"
#include "support/docx_fixture.h"
#include "support/temp_dir.h"

namespace kestrane::test {

namespace fs = std::filesystem;

void write_mixed_tree(const fs::path& root, int documents) {
    for (int i = 0; i < documents; ++i) {
        fs::path dir = root;
        if (i % 3 != 0) dir /= "d" + std::to_string(i % 3);
        if (i % 2 != 0) dir /= "deep";
        fs::create_directories(dir);
        const std::string name = "doc-" + std::to_string(i);
        if (i % 9 == 4) {
            std::ofstream(dir / (name + ".doc"), std::ios::binary) << "\xD0\xCF\x11\xE0 not a package";
            continue;
        }
        if (i % 13 == 7) {
            std::ofstream(dir / (name + ".docx"), std::ios::binary) << "PK\x03\x04 damaged";
            continue;
        }
        std::string body = para("alpha " + std::to_string(i));
        for (int k = 0; k < i % 6; ++k) body += para(k % 2 ? "beta and gamma" : "nothing here");
        if (i % 5 == 0) body += para("gamma alpha beta alpha");
        const std::string header = i % 4 == 0 ? "" : para("alpha header");
        const std::string footer = i % 7 == 0 ? "" : para("beta footer " + std::to_string(i));
        write_docx(dir / (name + ".docx"), {body, header, footer, {}});
    }
}

std::map<std::string, std::string> tree_contents(const fs::path& root) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), root).string();
        auto package = docx::Package::open(entry.path());
        if (!package) {
            contents[relative] = read_file(entry.path());
            continue;
        }
        for (const auto& part : package->part_names())
            if (!package->read(part, contents[relative + "|" + part])) contents[relative + "|" + part] = "unreadable";
    }
    return contents;
}

}  // namespace kestrane::test
