#include "support/long_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kestrane::test {

namespace fs = std::filesystem;

namespace {

// The directory at path, opened one component at a time.
int open_directory_chain(const fs::path& path) {
    int fd = ::open(path.is_absolute() ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const auto& part : path.relative_path()) {
        if (fd < 0) break;
        if (part.empty()) continue;
        const int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

void remove_entry(int parent, const char* name) {
    struct stat st;
    if (::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlinkat(parent, name, 0);
        return;
    }
    ::fchmodat(parent, name, (st.st_mode & 07777) | S_IRWXU, 0);
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        if (DIR* dir = ::fdopendir(::dup(fd))) {
            std::vector<std::string> names;
            while (const dirent* entry = ::readdir(dir))
                if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
                    names.emplace_back(entry->d_name);
            ::closedir(dir);
            for (const auto& child : names) remove_entry(fd, child.c_str());
        }
        ::close(fd);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace

std::vector<fs::path> make_deep_directories(const fs::path& base, const std::vector<std::string>& names) {
    std::vector<fs::path> levels;
    int fd = open_directory_chain(base);
    fs::path path = base;
    for (const auto& name : names) {
        EXPECT_GE(fd, 0) << "cannot open " << path.string().substr(0, 200);
        if (fd < 0) break;
        EXPECT_EQ(::mkdirat(fd, name.c_str(), 0755), 0) << name;
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        path /= name;
        levels.push_back(path);
    }
    if (fd >= 0) ::close(fd);
    return levels;
}

void move_to_any_length(const fs::path& from, const fs::path& to) {
    const int dir = open_directory_chain(to.parent_path());
    ASSERT_GE(dir, 0) << to.string().substr(0, 200);
    EXPECT_EQ(::renameat(AT_FDCWD, from.c_str(), dir, to.filename().c_str()), 0);
    ::close(dir);
}

std::string read_any_length(const fs::path& path) {
    std::string out;
    const int dir = open_directory_chain(path.parent_path());
    const int fd = dir < 0 ? -1 : ::openat(dir, path.filename().c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << path.string().substr(0, 200);
    char buffer[65536];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    if (fd >= 0) ::close(fd);
    if (dir >= 0) ::close(dir);
    return out;
}

std::vector<std::string> list_any_length(const fs::path& directory) {
    std::vector<std::string> names;
    const int fd = open_directory_chain(directory);
    EXPECT_GE(fd, 0) << directory.string().substr(0, 200);
    if (DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd)) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        ::closedir(dir);
    } else if (fd >= 0) {
        ::close(fd);
    }
    return names;
}

std::vector<fs::path> make_deep_tree(const fs::path& base, const std::function<void(const fs::path&)>& write_document) {
    std::vector<std::string> names;
    for (int i = 1; i <= 70; ++i) names.push_back("level-" + std::to_string(i) + "-" + std::string(60, 'x'));
    const auto levels = make_deep_directories(base, names);
    std::vector<fs::path> documents = {base / "top.docx", levels.at(34) / "mid.docx", levels.back() / "deep.docx"};
    for (const auto& document : documents) {
        const fs::path staging = base / "staging.docx";
        write_document(staging);
        move_to_any_length(staging, document);
    }
    EXPECT_GT(documents.back().native().size(), 4096u);
    return documents;
}

void remove_tree(const fs::path& path) {
    const int parent = open_directory_chain(path.parent_path());
    if (parent < 0) return;
    remove_entry(parent, path.filename().c_str());
    ::close(parent);
}

}  // namespace kestrane::test
