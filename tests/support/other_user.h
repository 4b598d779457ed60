#pragma once
// Tests of the user's rights. The superuser passes every permission check, so as root the
// code under test runs in a child process under another identity (the user nobody), and
// the fixtures are made that user's; run by anyone else, the code runs as that user.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace kestrane::test {

struct TestUser {
    uid_t uid;
    gid_t gid;
    bool switched;  // whether the code runs under another identity than the tests'
};

// nobody when the tests run as root, else the user running them.
TestUser test_user();

// Gives the file or directory to the test user.
void give_to_test_user(const std::filesystem::path& path);

// Runs fn as the test user and gives back what it returned. A child that fails to switch
// or to finish fails the test.
std::string run_as_test_user(const std::function<std::string()>& fn);

}  // namespace kestrane::test
