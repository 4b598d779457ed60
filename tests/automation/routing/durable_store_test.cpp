// Replaced documents reach the disk in the order that survives a crash of the system,
// .docx files through the engine and .doc files through the native backend alike (both
// store through one group commit), checked on the calls the store makes rather than on
// timing: no document is renamed before a flush covering its new content has returned,
// and its line reaches the pane only after a flush covering the rename (of its directory
// or its whole file system) has; both with the file system flushed whole and with each
// file and directory flushed on its own. A flush that fails leaves its documents as they
// were, and a process killed at any of the store's calls leaves every document either as
// it was or completely replaced.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "automation/engine/engine_application.h"
#include "automation/native_doc/native_doc_factory.h"
#include "automation/routing/routing_factory.h"
#include "common/plain_window.h"
#include "doc_builder.h"
#include "replace/replace_action.h"
#include "support/mixed_tree.h"
#include "support/recording_file_calls.h"
#include "support/replace_window.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using test::FileEvent;
using test::Inode;
using WholeFlush = test::RecordingFileCalls::WholeFlush;

constexpr const char* kFailed = "（未替换：";

// The pane's lines, each noted among the file calls as it comes.
class NotingWindow : public PlainWindow {
public:
    explicit NotingWindow(test::RecordingFileCalls& calls) : calls_(calls) {}
    void append_pane(std::string_view text) override {
        calls_.note_line(std::string(text));
        PlainWindow::append_pane(text);
    }

private:
    test::RecordingFileCalls& calls_;
};

// The window's own backends, storing through the calls.
void replace_through(const fs::path& dir, test::RecordingFileCalls& calls, int workers, PlainWindow& window) {
    window = test::replace_window(dir.string(), "alpha.beta", "A.B", "替换页眉、页脚和正文");
    engine::EngineFactory engine(workers, true, calls);
    native_doc::NativeDocOptions options;
    options.commit = engine.commit();
    native_doc::NativeDocFactory native(options);
    routing::RoutingFactory factory(engine, native);
    replace(window, factory);
}

// .doc documents in the folders write_mixed_tree uses, most with hits, some without and
// some no Word document at all.
void write_doc_tree(const fs::path& root, int documents) {
    for (int i = 0; i < documents; ++i) {
        fs::path dir = root;
        if (i % 3 != 0) dir /= "d" + std::to_string(i % 3);
        if (i % 2 != 0) dir /= "deep";
        fs::create_directories(dir);
        const fs::path file = dir / ("doc-" + std::to_string(i) + ".doc");
        if (i % 9 == 4) {
            std::ofstream(file, std::ios::binary) << "\xD0\xCF\x11\xE0 not a compound file";
            continue;
        }
        std::u16string body = i % 7 == 3 ? u"nothing here\r" : u"alpha " + std::u16string(1, u'0' + i % 10) + u"\r";
        for (int k = 0; k < i % 4; ++k) body += k % 2 ? u"beta and gamma\r" : u"一段 alpha beta\r";
        test::DocLayout layout;
        layout.pieces = {{body, i % 2 == 0}};
        std::ofstream(file, std::ios::binary) << test::doc_file(layout);
    }
}

// The trees every test runs over: .docx and .doc documents.
struct Tree {
    const char* what;
    void (*write)(const fs::path&, int);
};
const Tree kTrees[] = {{"docx", test::write_mixed_tree}, {"doc", write_doc_tree}};

std::map<std::string, Inode> inodes_below(const fs::path& dir) {
    std::map<std::string, Inode> inodes;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) inodes[entry.path().string()] = test::inode_of(entry.path().string());
    return inodes;
}

// Every rename has a flush covering the file's content returned before it; every line of
// a document that was replaced (its file is a new one) has its rename, and then a flush
// covering the rename, before it. Gives how many lines that held.
int expect_durable_order(const std::vector<FileEvent>& events, const std::map<std::string, Inode>& before) {
    int replaced = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const FileEvent& event = events[i];
        if (event.kind == FileEvent::renamed) {
            EXPECT_TRUE(test::content_durable_before(events, event.file, i))
                << "renamed before its flush returned: " << event.text;
        }
        if (event.kind != FileEvent::line) continue;
        const std::string path = event.text.substr(0, event.text.find('\n'));
        auto was = before.find(path);
        if (was == before.end() || event.text.find(kFailed) != std::string::npos) continue;
        const Inode now = test::inode_of(path);
        if (now == was->second) continue;  // nothing to store: the file is the old one
        std::size_t rename = events.size();
        for (std::size_t j = 0; j < i; ++j)
            if (events[j].kind == FileEvent::renamed && events[j].file == now) rename = j;
        if (rename >= i) {
            ADD_FAILURE() << "line before its rename: " << path;
            continue;
        }
        EXPECT_TRUE(test::rename_durable_before(events, rename, i)) << "line before its rename was flushed: " << path;
        ++replaced;
    }
    return replaced;
}

std::vector<std::string> leftovers_below(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().filename().string().rfind(".kestrane-", 0) == 0) found.push_back(entry.path().string());
    return found;
}

TEST(DurableStore, RenamedOnlyAfterTheFlushAndListedOnlyOnceDurable) {
    for (const Tree& tree : kTrees)
        for (WholeFlush whole : {WholeFlush::always, WholeFlush::refused})
            for (int workers : {1, 4}) {
                SCOPED_TRACE(std::string(tree.what) + (whole == WholeFlush::always ? ", whole, " : ", each on its own, ") +
                             std::to_string(workers) + " workers");
                test::TempDir tmp;
                tree.write(tmp.path(), 40);
                const auto before = inodes_below(tmp.path());
                test::RecordingFileCalls calls;
                calls.whole_flush = whole;
                NotingWindow window(calls);
                replace_through(tmp.path(), calls, workers, window);
                const int replaced = expect_durable_order(calls.events(), before);
                EXPECT_GT(replaced, 10);
                EXPECT_EQ(window.notices.size(), 1u);
                // Fewer flushes than documents: of the file system once a round, or of each
                // directory once for a group.
                int grouped = 0;
                for (const auto& event : calls.events())
                    grouped += event.kind == (whole == WholeFlush::always ? FileEvent::file_system_flushed
                                                                          : FileEvent::directory_flushed);
                EXPECT_GT(grouped, 0);
                EXPECT_LT(grouped, replaced);
            }
}

// Every document of dir by its path below dir, with each entry's inflated bytes.
std::map<std::string, std::map<std::string, std::string>> documents_below(const fs::path& dir) {
    std::map<std::string, std::map<std::string, std::string>> documents;
    for (const auto& [key, bytes] : test::tree_contents(dir)) {
        const std::string file = key.substr(0, key.find('|'));
        if (fs::path(file).filename().string().rfind(".kestrane-", 0) != 0) documents[file][key] = bytes;
    }
    return documents;
}

// A failed flush of one file leaves exactly that document as it was; a failed flush of
// the file system, every document of its round.
TEST(DurableStore, AFailedFlushLeavesItsDocumentsAsTheyWere) {
    struct Case {
        WholeFlush whole;
        const char* failing;
        int number;  // of the failing call among calls of its name, from 1
        bool just_one;
    };
    const Case cases[] = {{WholeFlush::refused, "flush", 3, true}, {WholeFlush::always, "flush_file_system", 1, false}};
    for (const Tree& tree : kTrees) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tree.what) + ", failing " + c.failing);
            test::TempDir tmp;
            tree.write(tmp.path() / "source", 30);
            fs::copy(tmp.path() / "source", tmp.path() / "reference", fs::copy_options::recursive);
            fs::copy(tmp.path() / "source", tmp.path() / "failing", fs::copy_options::recursive);
            test::RecordingFileCalls plain;
            PlainWindow reference_window;
            replace_through(tmp.path() / "reference", plain, 2, reference_window);

            test::RecordingFileCalls calls;
            calls.whole_flush = c.whole;
            int made = 0;
            calls.before_call = [&](const std::string& call, int) { return call != c.failing || ++made != c.number; };
            const auto before = inodes_below(tmp.path() / "failing");
            NotingWindow window(calls);
            replace_through(tmp.path() / "failing", calls, 2, window);
            expect_durable_order(calls.events(), before);

            const auto source = documents_below(tmp.path() / "source");
            const auto replaced = documents_below(tmp.path() / "reference");
            const auto failing = documents_below(tmp.path() / "failing");
            int left_as_it_was = 0;
            for (const auto& [file, contents] : failing) {
                const bool unwritten = window.pane.find(file + "（未替换：文件无法写入）") != std::string::npos;
                if (contents == replaced.at(file)) continue;
                EXPECT_TRUE(unwritten) << file;
                EXPECT_TRUE(contents == source.at(file)) << file;
                ++left_as_it_was;
            }
            if (c.just_one) {
                EXPECT_EQ(left_as_it_was, 1);
            }
            EXPECT_GE(left_as_it_was, 1);
            auto count_failed = [](const std::string& pane) {
                int n = 0;
                for (std::size_t at = 0; (at = pane.find(kFailed, at)) != std::string::npos; ++at) ++n;
                return n;
            };
            EXPECT_EQ(count_failed(window.pane), count_failed(reference_window.pane) + left_as_it_was);
            EXPECT_TRUE(leftovers_below(tmp.path() / "failing").empty());
        }
    }
}

// The process is killed just before the store's call number `at`.
int killed_run(const fs::path& dir, int at) {
    const pid_t child = ::fork();
    if (child == 0) {
        test::RecordingFileCalls calls;
        calls.before_call = [at](const std::string&, int number) {
            if (number == at) ::raise(SIGKILL);
            return true;
        };
        PlainWindow window;
        replace_through(dir, calls, 3, window);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(DurableStore, AKillAtAnyCallLeavesEveryDocumentOldOrNew) {
    for (const Tree& tree : kTrees) {
        SCOPED_TRACE(tree.what);
        test::TempDir tmp;
        tree.write(tmp.path() / "source", 24);
        fs::copy(tmp.path() / "source", tmp.path() / "reference", fs::copy_options::recursive);
        test::RecordingFileCalls counted;
        PlainWindow reference_window;
        replace_through(tmp.path() / "reference", counted, 3, reference_window);
        const int calls = counted.calls();
        ASSERT_GT(calls, 20);

        const auto source = documents_below(tmp.path() / "source");
        const auto replaced = documents_below(tmp.path() / "reference");
        int partly = 0;  // runs killed with some documents replaced and some not
        const int step = std::max(1, calls / 16);
        for (int at = 0; at < calls; at += step) {
            const fs::path copy = tmp.path() / ("killed-" + std::to_string(at));
            fs::copy(tmp.path() / "source", copy, fs::copy_options::recursive);
            const int status = killed_run(copy, at);
            // Groups, and so the directory flushes, vary from run to run: a run may end first.
            ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
                << at;
            int old_ones = 0, new_ones = 0;
            for (const auto& [file, contents] : documents_below(copy)) {
                const bool old_one = contents == source.at(file), new_one = contents == replaced.at(file);
                EXPECT_TRUE(old_one || new_one) << file << " after a kill at call " << at;
                old_ones += old_one && !new_one;
                new_ones += new_one && !old_one;
            }
            partly += old_ones > 0 && new_ones > 0;
        }
        EXPECT_GT(partly, 0);
    }
}

}  // namespace
}  // namespace kestrane
