#include "support/doc_conversion.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "support/conversion_cache.h"

namespace kestrane::test {

namespace fs = std::filesystem;

bool have_soffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

namespace {

// A profile folder no other conversion uses while this one runs: an office started on a
// profile in use hands its work to the one running there. Kept between runs below the
// build's test cache (the lock is let go with the descriptor, at exit).
fs::path conversion_profile() {
    const fs::path base = KESTRANE_TEST_CACHE;
    fs::create_directories(base);
    for (int slot = 0;; ++slot) {
        const fs::path profile = base / ("kestrane-convert-" + std::to_string(::getuid()) + "-" + std::to_string(slot));
        const int fd = ::open((profile.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return profile;
        if (fd >= 0) ::close(fd);
    }
}

// The office installed, as far as its output may depend on it: the sizes and times of its
// program and of the library that reads and writes word-processor documents. An upgrade
// changes them, and so every key of the cache.
std::string office_identity() {
    std::string identity;
    std::string found;
    if (const char* path = std::getenv("PATH")) {
        std::string_view folders = path;
        while (found.empty() && !folders.empty()) {
            const std::size_t colon = folders.find(':');
            const fs::path candidate = fs::path(std::string(folders.substr(0, colon))) / "soffice";
            std::error_code ec;
            if (fs::exists(candidate, ec)) found = fs::canonical(candidate, ec).string();
            folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        }
    }
    const fs::path program = fs::path(found).parent_path();
    identity += found;
    for (const char* name : {"soffice.bin", "libswlo.so", "libmergedlo.so", "versionrc"}) {
        struct stat st {};
        if (::stat((program / name).c_str(), &st) == 0)
            identity += std::string("|") + name + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtime);
    }
    return identity;
}

// The office's runtime makes the socket of its one-office-per-profile pipe in /tmp (or
// /var/tmp when /tmp may not be written), named for the user and for the MD5 of the
// profile's URL as UTF-16 code units, each byte in hex without leading zeros. An office that
// ends normally removes it; one that is killed leaves it. While the profile's lock is ours
// no office of ours runs on it, so such a socket is stale and is removed.
void remove_stale_socket(const std::string& profile_url) {
    std::u16string units;
    for (std::size_t i = 0; i < profile_url.size();) {
        const unsigned char lead = static_cast<unsigned char>(profile_url[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < profile_url.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(profile_url[i + k]) & 0x3F);
        i += length;
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    std::string bytes;
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string name = "OSL_PIPE_" + std::to_string(::getuid()) + "_SingleOfficeIPC_";
    for (unsigned int i = 0; i < size; ++i) {
        if (digest[i] >= 16) name += hex[digest[i] >> 4];
        name += hex[digest[i] & 15];
    }
    for (const char* folder : {"/tmp/", "/var/tmp/"}) {
        const std::string path = folder + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid()) ::unlink(path.c_str());
    }
}

// Empties a folder, keeping it.
void clear_folder(const fs::path& folder) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        fs::remove_all(it->path(), ec);
}

// One run of the office converting files into out, on this process's profile, with its
// temporary files beside that profile; nothing of it stays behind in the system's
// temporary folders.
void run_office(const std::vector<fs::path>& files, const fs::path& out, const std::string& filter) {
    static const fs::path profile = conversion_profile();
    const std::string profile_url = "file://" + profile.string();
    std::vector<std::string> args = {"soffice", "-env:UserInstallation=" + profile_url, "--headless", "--convert-to",
                                     filter, "--outdir", out.string()};
    for (const auto& path : files) args.push_back(path.string());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const fs::path temp = profile.string() + "-tmp";
    fs::create_directories(temp);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 7) != "TMPDIR=") env.emplace_back(*e);
    env.push_back("TMPDIR=" + temp.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    remove_stale_socket(profile_url);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
        ::execvpe("soffice", argv.data(), envp.data());
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    const bool waited = ::waitpid(pid, &status, 0) == pid;
    remove_stale_socket(profile_url);
    clear_folder(temp);
    ASSERT_TRUE(waited);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "soffice failed";
}

}  // namespace

void convert_to_doc(const std::vector<fs::path>& docx, const fs::path& out) {
    convert_with_office(docx, out, "doc", ".doc");
}

void convert_with_office(const std::vector<fs::path>& files, const fs::path& out, const std::string& filter,
                         const std::string& extension) {
    static const std::string identity = office_identity();
    convert_through_cache(files, out, extension, filter + '\0' + identity, fs::path(KESTRANE_TEST_CACHE) / "conversions",
                          [&](const std::vector<fs::path>& inputs, const fs::path& staging) {
                              run_office(inputs, staging, filter);
                          });
}

}  // namespace kestrane::test
