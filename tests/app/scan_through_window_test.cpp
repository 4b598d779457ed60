// "文件扫描" clicked in the real window, over a small tree of documents.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "support/temp_dir.h"
#include "window_fixture.h"

namespace kestrane::test {
namespace {

const QString kNoDirectory = QString::fromUtf8("请您先选择您要替换文件的目录路径^_^");
const QString kNoFilter = QString::fromUtf8("请确实是否进行筛选，若要筛选请输入筛选文件的关键字^_^");

QString count_line(int n) {
    return QString::fromUtf8("word文件一共有%1个,请点击【内容替换】按钮开始替换^_^\n\n").arg(n);
}

class ScanThroughWindow : public WindowTest {
protected:
    ScanThroughWindow() {
        tmp.write("report.docx");
        tmp.write("notes.txt");
        tmp.write("sub/old report.doc");
        tmp.write("sub/deeper/plan.docx");
        root = QString::fromStdString(tmp.path().string());
    }

    void choose(const QString& directory) {
        chosen = directory;
        c().button->click();
    }
    void scan() { click(c().button_x); }
    QString pane_content() const { return pane().toPlainText(); }

    TempDir tmp;
    QString root;
};

TEST_F(ScanThroughWindow, RefusalsShowTheirNoticeAndLeaveThePaneEmpty) {
    struct Case { bool directory; const char* keyword; QRadioButton* radio; const QString* notice; };
    const Case cases[] = {
        {false, "report", c().radio_yes, &kNoDirectory},
        {true, "", nullptr, &kNoFilter},
        {true, "", c().radio_yes, &kNoFilter},
        {true, "report", nullptr, nullptr},  // neither refused nor listed
    };
    for (const auto& [directory, keyword, radio, notice] : cases) {
        MainWindow fresh(word_processor);
        QStringList seen;
        fresh.set_notice([&](const QString& text) { seen << text; });
        fresh.set_chooser([&] { return directory ? root : QString(); });
        const Controls& f = fresh.controls();
        f.button->click();
        if (radio) (radio == c().radio_yes ? f.radio_yes : f.radio_no)->click();
        f.entry_x->setText(QString::fromUtf8(keyword));
        f.frame->text_area().setPlainText("old");  // text for the scan to empty
        f.button_x->click();
        ASSERT_TRUE(wait_for_action_end(fresh));
        EXPECT_EQ(f.frame->text_area().toPlainText(), QString()) << keyword;
        EXPECT_TRUE(f.frame->text_area().isReadOnly());
        EXPECT_EQ(seen, notice ? QStringList{*notice} : QStringList{}) << keyword;
    }
}

TEST_F(ScanThroughWindow, NoListsEveryDocumentInWalkOrderUnderlined) {
    choose(root);
    c().radio_no->click();
    scan();
    EXPECT_TRUE(notices.isEmpty());
    const QString listing = count_line(3) + root + "/report.docx\n" + root + "/sub/old report.doc\n" +
                            root + "/sub/deeper/plan.docx\n";
    EXPECT_EQ(pane_content() + "\n", listing + "\n");
    QString without_feeds = listing;
    without_feeds.remove('\n');
    EXPECT_EQ(split_by_underline(pane()).underlined, without_feeds);
    EXPECT_EQ(split_by_underline(pane()).plain, "");
    EXPECT_TRUE(pane().isReadOnly());

    c().button_del->click();  // clearing takes the underline with the text
    EXPECT_EQ(split_by_underline(pane()).underlined, "");
}

TEST_F(ScanThroughWindow, YesWithAKeywordListsOnlyMatchingNames) {
    choose(root + "/");  // a trailing separator gives the same display paths
    c().radio_yes->click();
    c().entry_x->setText("report");
    scan();
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(pane_content(), count_line(2) + root + "/report.docx\n" + root + "/sub/old report.doc\n");

    c().entry_x->setText(" ");  // blanks are a keyword like any other
    scan();
    EXPECT_EQ(pane_content(), count_line(1) + root + "/sub/old report.doc\n");
}

TEST_F(ScanThroughWindow, NoMatchGivesTheZeroCountWithNothingUnderlined) {
    for (const QString& directory : {root + "/sub/deeper/none", root + "/vanished"}) {
        tmp.write("sub/deeper/none/readme.txt");
        choose(directory);
        c().radio_no->click();
        scan();
        EXPECT_EQ(pane_content(), count_line(0));
        EXPECT_EQ(split_by_underline(pane()).underlined, "");
        EXPECT_TRUE(notices.isEmpty());
    }
}

}  // namespace
}  // namespace kestrane::test
