#include "support/doc_conversion.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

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

}  // namespace

void convert_to_doc(const std::vector<fs::path>& docx, const fs::path& out) {
    convert_with_office(docx, out, "doc", ".doc");
}

void convert_with_office(const std::vector<fs::path>& files, const fs::path& out, const std::string& filter,
                         const std::string& extension) {
    static const fs::path profile = conversion_profile();
    std::vector<std::string> args = {"soffice", "-env:UserInstallation=file://" + profile.string(), "--headless",
                                     "--convert-to", filter, "--outdir", out.string()};
    for (const auto& path : files) args.push_back(path.string());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The office's temporary files go beside its profile, not into the system's folder.
    const fs::path temp = profile.string() + "-tmp";
    fs::create_directories(temp);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 7) != "TMPDIR=") env.emplace_back(*e);
    env.push_back("TMPDIR=" + temp.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
        ::execvpe("soffice", argv.data(), envp.data());
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "soffice failed";
    for (const auto& path : files) {
        fs::path converted = out / path.filename();
        converted.replace_extension(extension);
        ASSERT_TRUE(fs::exists(converted)) << converted;
    }
}

}  // namespace kestrane::test
