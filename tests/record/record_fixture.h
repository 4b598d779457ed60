#pragma once
// Each record test runs in a fresh working directory, as if the program had just started:
// record.txt is resolved there, and the signature holds its start value. On POSIX systems
// the locale is fixed to UTF-8, so that the recorded bytes are known.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "record/signature.h"
#include "support/temp_dir.h"
#ifndef _WIN32
#include "scoped_env.h"
#endif

namespace kestrane::test {

class InRecordDir : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        sig = "0";
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    std::filesystem::path record() const { return dir.path() / "record.txt"; }
    std::string recorded() const { return read_file(record()); }

    TempDir dir;

private:
#ifndef _WIN32
    ScopedEnv utf8_locale_{"LC_ALL", "C.UTF-8"};
#endif
    std::filesystem::path previous_;
};

}  // namespace kestrane::test
