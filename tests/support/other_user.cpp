#include "support/other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kestrane::test {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

}  // namespace

TestUser test_user() {
    if (geteuid() == 0) return {kNobody, kNogroup, true};
    return {geteuid(), getegid(), false};
}

void give_to_test_user(const std::filesystem::path& path) {
    const TestUser user = test_user();
    if (!user.switched) return;
    EXPECT_EQ(::lchown(path.c_str(), user.uid, user.gid), 0) << path;
}

std::string run_as_test_user(const std::function<std::string()>& fn) {
    const TestUser user = test_user();
    if (!user.switched) return fn();
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) ::_exit(3);
        std::string result;
        try {
            result = fn();
        } catch (...) {
            ::_exit(4);
        }
        for (std::size_t at = 0; at < result.size();) {
            ssize_t n = ::write(pipe_fds[1], result.data() + at, result.size() - at);
            if (n <= 0) ::_exit(5);
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child ended with status " << status;
    return result;
}

}  // namespace kestrane::test
