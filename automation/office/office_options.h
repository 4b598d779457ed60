#pragma once
// How the office backend starts and watches its office process.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>

namespace kestrane::office {

struct OfficeOptions {
    // The office's program (soffice.bin); the default is the installed one.
    std::filesystem::path program;
    // How long the office may take to start and answer.
    std::chrono::milliseconds start_limit = std::chrono::seconds(60);
    // How long one document may take in the office (loading, replacing, storing): past
    // it the office counts as hung and is ended.
    std::chrono::milliseconds document_limit = std::chrono::seconds(60);
    // A fresh office after this many documents, or once it holds more than this memory:
    // an office that has worked for long grows, and a fresh one starts in a second or two.
    int documents_per_process = 300;
    std::size_t memory_limit = std::size_t(500) << 20;
    // Whether each stored document is synced to the disk before it takes the old file's
    // place (as the .docx store does).
    bool sync = true;
    // Told the process id of every office started, when it answers (tests, the bench).
    std::function<void(int pid)> started;
};

// The installed office's program, soffice.bin.
std::filesystem::path installed_office();

}  // namespace kestrane::office
