#include "support/conversion_cache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "support/temp_dir.h"

namespace kestrane::test {

namespace fs = std::filesystem;

namespace {

std::string sha256_hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// An exclusive lock on a file beside the cache's entries, let go when destroyed.
class KeyLock {
public:
    explicit KeyLock(const fs::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~KeyLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

fs::path named(const fs::path& input, const std::string& extension) {
    fs::path name = input.filename();
    name.replace_extension(extension);
    return name;
}

}  // namespace

void convert_through_cache(const std::vector<fs::path>& files, const fs::path& out, const std::string& extension,
                           const std::string& context, const fs::path& root, const Converter& convert) {
    fs::create_directories(root);
    fs::create_directories(out);
    // Each entry is a folder named by its key holding the one converted file; it appears
    // whole (renamed into place) or not at all.
    std::map<std::string, fs::path> missing;  // key -> input, in key order (the locks' order)
    std::vector<fs::path> cached;
    for (const fs::path& file : files) {
        const std::string key =
            sha256_hex(context + '\0' + extension + '\0' + file.filename().string() + '\0' + read_file(file));
        cached.push_back(root / key / named(file, extension));
        if (!fs::exists(cached.back())) missing.emplace(key, file);
    }
    if (!missing.empty()) {
        // Taken in one order by every process, so none waits for another that waits for it.
        std::vector<std::unique_ptr<KeyLock>> locks;
        for (const auto& [key, file] : missing) {
            locks.push_back(std::make_unique<KeyLock>(root / (key + ".lock")));
            ASSERT_TRUE(locks.back()->held()) << "cannot lock " << root / (key + ".lock");
        }
        // Whoever held a lock before may have converted the input meanwhile.
        std::vector<fs::path> inputs;
        for (auto it = missing.begin(); it != missing.end();) {
            if (fs::exists(root / it->first / named(it->second, extension))) {
                it = missing.erase(it);
            } else {
                inputs.push_back(it->second);
                ++it;
            }
        }
        if (!inputs.empty()) {
            static std::atomic<int> batches{0};
            const std::string own = std::to_string(::getpid()) + "-" + std::to_string(batches++);
            const fs::path staging = root / ("staging-" + own);
            fs::remove_all(staging);
            fs::create_directories(staging);
            convert(inputs, staging);
            for (const auto& [key, file] : missing) {
                const fs::path made = staging / named(file, extension);
                if (!fs::exists(made)) continue;  // named below
                const fs::path part = root / (key + ".part-" + own);
                fs::remove_all(part);
                fs::create_directories(part);
                fs::rename(made, part / made.filename());
                fs::remove_all(root / key);
                fs::rename(part, root / key);
            }
            fs::remove_all(staging);
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(fs::exists(cached[i])) << "no conversion of " << files[i];
        fs::copy_file(cached[i], out / cached[i].filename(), fs::copy_options::overwrite_existing);
    }
}

}  // namespace kestrane::test
