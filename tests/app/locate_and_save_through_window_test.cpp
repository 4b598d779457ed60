// "搜索定位" and "保存到TXT" clicked in the real window.
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "record/signature.h"
#include "support/docx_fixture.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace kestrane::test {
namespace {

const QString kLocated = QString::fromUtf8("批量Word文档内关键字搜索定位已完成^_^");
const QString kWritten = QString::fromUtf8("内容已经写入本程序所在目录下，文件名为【record.txt】^_^");
const QString kAlreadySaved = QString::fromUtf8("内容已经保存，无需重复保存^_^");

// Works in a temporary directory, which is also where record.txt goes.
class ThroughWindow : public WindowTest {
protected:
    ThroughWindow() : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(tmp.path());
        sig = "0";  // as at start-up
        root = QString::fromStdString(tmp.path().string());
    }
    ~ThroughWindow() override { std::filesystem::current_path(previous); }

    void choose_all() {
        chosen = root;
        c().button->click();
        c().radio_no->click();
    }
    std::string record() const { return read_file(tmp.path() / "record.txt"); }

    std::filesystem::path previous;
    TempDir tmp;
    QString root;
};

TEST_F(ThroughWindow, LocatingReportsHitsAndAnUnreadableDocumentInListOrder) {
    // One document per directory fixes the list order whatever the listing order.
    write_docx(tmp.path() / "a.docx", {para("合同") + para("无关") + para("甲方与合同"), {}, {}, {}});
    tmp.write("b/broken.docx", "not a zip");
    write_docx(tmp.path() / "b/c/none.docx", {para("nothing here"), {}, {}, {}});
    write_docx(tmp.path() / "b/c/d/last.docx", {para("甲方"), {}, {}, {}});
    choose_all();
    c().entry_xy->setText(QString::fromUtf8("合同.甲方"));
    pane().setPlainText("old");
    click(c().button_xk);

    const QString field = QString::fromUtf8("】\n");
    EXPECT_EQ(pane().toPlainText(),
              root + QString::fromUtf8("/a.docx中第[1, 3, 3]段落存在关键字【合同.甲方") + field +
                  root + QString::fromUtf8("/b/broken.docx（无法读取：不是有效的docx文档）\n") +
                  root + QString::fromUtf8("/b/c/d/last.docx中第[1]段落存在关键字【合同.甲方") + field);
    EXPECT_EQ(notices, QStringList{kLocated + QString::fromUtf8("\n其中1个文档无法读取，详见结果列表")});
    EXPECT_TRUE(pane().isReadOnly());
}

TEST_F(ThroughWindow, SavingAppendsThePaneOnceUntilItChanges) {
    click(c().button_text);  // the first save appends even an empty pane
    EXPECT_EQ(record(), "\n");

    choose_all();
    click(c().button_x);  // a scan of an empty tree: the count line
    const std::string listing = pane().toPlainText().toStdString() + "\n";
    click(c().button_text);
    click(c().button_text);  // unchanged: refused
    EXPECT_EQ(record(), "\n" + listing);

    c().button_del->click();
    click(c().button_text);  // the empty pane differs from the listing
    EXPECT_EQ(record(), "\n" + listing + "\n");
    EXPECT_EQ(notices, (QStringList{kWritten, kWritten, kAlreadySaved, kWritten}));

    std::filesystem::remove(tmp.path() / "record.txt");
    click(c().button_text);  // refused, and the file is not made again
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "record.txt"));
    EXPECT_EQ(notices.back(), kAlreadySaved);
}

}  // namespace
}  // namespace kestrane::test
