#pragma once
// A test against the stand-in word processor: registers it for "Word.Application",
// gives it a fresh call log and no failure switches, makes documents in a fresh folder,
// runs batch replacement through the COM backend, and afterwards checks that no
// instance it started is left running.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "automation/com/com_options.h"
#include "common/plain_window.h"
#include "support/temp_dir.h"

namespace kestrane::test {

// The stand-in's log, split by the process that wrote it.
struct StandinLog {
    std::vector<DWORD> processes;                     // in the order they started
    std::map<DWORD, std::vector<std::string>> calls;  // object calls, without name look-ups
    std::map<DWORD, std::vector<std::string>> all;    // every line
};

class StandinTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates an empty document file below the documents folder; the name is UTF-8.
    std::filesystem::path document(const std::string& name);
    // The documents folder as the directory field holds it (UTF-8).
    std::string folder() const;
    // The display path of a document, UTF-8, as Documents.Open must get it.
    std::string display(const std::string& name) const;

    // A window set to replace in every document of the folder.
    PlainWindow window(const std::string& find, const std::string& replacement, const std::string& mode) const;
    // Runs batch replacement through the COM backend.
    void replace(PlainWindow& window, automation::com::ComOptions options = quick());
    static automation::com::ComOptions quick();

    StandinLog log() const;
    static void set_switch(const wchar_t* variable, const std::wstring& value);
    static void register_standin();
    static void unregister_standin();
    // Starts the stand-in as a Word the user opened; ended at tear-down.
    DWORD start_user_instance(const wchar_t* mode);
    static std::filesystem::path program_folder();
    static std::set<DWORD> standin_processes();
    // The stand-in processes still running once those on their way out have had time to go.
    static std::set<DWORD> standin_processes_left();

    TempDir tmp;
    std::filesystem::path log_file;

private:
    std::vector<PROCESS_INFORMATION> user_instances_;
};

}  // namespace kestrane::test
