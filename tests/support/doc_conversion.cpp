#include "support/doc_conversion.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace kestrane::test {

namespace fs = std::filesystem;

bool have_soffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

void convert_to_doc(const std::vector<fs::path>& docx, const fs::path& out) {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const fs::path profile = fs::path(cache && *cache ? cache : fs::temp_directory_path().c_str()) /
                             ("kestrane-convert-" + std::to_string(::getuid()));
    std::vector<std::string> args = {"soffice", "-env:UserInstallation=file://" + profile.string(), "--headless",
                                     "--convert-to", "doc", "--outdir", out.string()};
    for (const auto& path : docx) args.push_back(path.string());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
        ::execvp("soffice", argv.data());
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "soffice failed";
    for (const auto& path : docx) {
        fs::path converted = out / path.filename();
        converted.replace_extension(".doc");
        ASSERT_TRUE(fs::exists(converted)) << converted;
    }
}

}  // namespace kestrane::test
