#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

#include <filesystem>
#include <string>

#include "plan/ruzidedoc.h"
#include "shell/commands.h"
#include "shell/dialogunits.h"
#include "shell/helpviewer.h"
#include "shell/importformatdlg.h"
#include "shell/kelvaneapp.h"
#include "shell/mainframe.h"
#include "shell/plancommands.h"
#include "shell/plansetupdlg.h"
#include "shell/splittertabwnd.h"
#include "tests/support/dialogplay.h"
#include "tests/support/plantesting.h"

namespace {

const QString kCount = QStringLiteral("注意，从文件中共读到了 %1 个历书！");

// Plays the user's part in the format chooser and the file dialog; restores the
// real dialogs afterwards. An empty file name plays Cancel in the file dialog.
class PlayImport {
public:
    PlayImport(std::function<int(CImportFormatDlg &)> choose, QString file)
        : m_chooser([this, choose = std::move(choose)](CImportFormatDlg &dlg) {
              shownSelection << dlg.FormatList()->selectedItems().size();
              shownFormat << (dlg.FormatList()->selectedItems().isEmpty()
                                  ? -1
                                  : dlg.FormatList()->row(dlg.FormatList()->selectedItems()[0]));
              return choose(dlg);
          }) {
        SetFileChooser([this, file](QWidget *, const QString &filter) {
            filters << filter;
            return file;
        });
    }
    ~PlayImport() { SetFileChooser({}); }
    PlayImport(const PlayImport &) = delete;
    PlayImport &operator=(const PlayImport &) = delete;

    QList<int> shownFormat;    // the selected row each time the chooser opened, -1 none
    QList<int> shownSelection; // how many rows were selected
    QStringList filters;       // the filter of each file dialog

private:
    const dialogplay::PlayDialog<CImportFormatDlg> m_chooser;
};

// Chooses a row (-1: clears the selection) and presses OK.
std::function<int(CImportFormatDlg &)> Choose(int row) {
    return [row](CImportFormatDlg &dlg) {
        if (row < 0)
            dlg.FormatList()->clearSelection();
        else
            dlg.FormatList()->setCurrentRow(row);
        QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        return dlg.result();
    };
}

int CancelChooser(CImportFormatDlg &dlg) {
    QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
    return dlg.result();
}

struct Fixture : plantest::WatchedDocument {
    QStringList Messages() const {
        QStringList list;
        for (const std::string &m : host.messages)
            list << QString::fromStdString(m);
        return list;
    }
    void Import(int format, const QString &file) {
        const PlayImport play(Choose(format), file);
        OnImportAlmanac(doc, nullptr);
    }
};

QString Sample() {
    return QStringLiteral(TRIVORA_SOURCE_DIR "/res/sample/almanac.yuma.txt");
}

QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void init() { g_nImportFormat = 0; }

    void chooserLayoutAndDoubleClick();
    void chooserRemembersTheChoiceAlsoNone();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void secondImportAddsNothingAndKeepsTheModifiedFlag_data();
    void secondImportAddsNothingAndKeepsTheModifiedFlag();
    void yumaMessages_data();
    void yumaMessages();
    void nativeFiles();
    void forecastInTheProgramFromAYumaImport();
};

void TestImport::chooserLayoutAndDoubleClick() {
    CImportFormatDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("导入"));
    const DialogUnits du(dlg.font());
    QCOMPARE(dlg.size(), du.Size(219, 119));
    QCOMPARE(dlg.OkButton()->geometry(), du.Rect(162, 79, 50, 14));
    QCOMPARE(dlg.CancelButton()->geometry(), du.Rect(162, 98, 50, 14));
    QCOMPARE(dlg.FormatList()->geometry(), du.Rect(7, 7, 147, 105));
    QCOMPARE(dlg.OkButton()->text(), QStringLiteral("确认(&O)"));
    QCOMPARE(dlg.CancelButton()->text(), QStringLiteral("取消(&C)"));
    QCOMPARE(dlg.FormatList()->count(), 2);
    QCOMPARE(dlg.FormatList()->item(0)->text(), QStringLiteral("Trivora 历书文件格式"));
    QCOMPARE(dlg.FormatList()->item(1)->text(), QStringLiteral("Yuma 历书文件文本格式"));

    dlg.m_nFormat = CImportFormatDlg::FormatNone;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(dlg.FormatList()->selectedItems().isEmpty());
    QList<unsigned> help;
    dlg.SetHelpFn([&help](unsigned context) { help << context; });
    QTest::keyClick(dlg.FormatList(), Qt::Key_F1);
    QCOMPARE(help, QList<unsigned>{kHelpImportFormat});
    const QString shots = qEnvironmentVariable("TRIVORA_SHOT_DIR");
    if (!shots.isEmpty()) {
        dlg.m_nFormat = CImportFormatDlg::FormatYuma;
        dlg.UpdateData(false);
        QVERIFY(dlg.grab().save(QDir(shots).filePath(QStringLiteral("importformatdlg.png"))));
    }

    // A double-click on an item confirms it like OK.
    QListWidget *list = dlg.FormatList();
    const QPoint yuma = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, yuma);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, yuma);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.m_nFormat, int(CImportFormatDlg::FormatYuma));
    QVERIFY(!dlg.isVisible());
}

void TestImport::chooserRemembersTheChoiceAlsoNone() {
    Fixture f;
    {
        // Yuma chosen, then its file dialog cancelled.
        const PlayImport play(Choose(1), QString());
        OnImportAlmanac(f.doc, nullptr);
        QCOMPARE(play.shownFormat, QList<int>{0}); // native preselected at start-up
        // Yuma files named .alm are common, and some have other names still.
        QCOMPARE(play.filters,
                 QStringList{QStringLiteral("Yuma 格式的历书文件(*.txt *.alm);;所有文件 (*)")});
    }
    QCOMPARE(g_nImportFormat, 1);
    {
        // Opens on Yuma; OK with nothing selected does nothing at all.
        const PlayImport play(Choose(-1), Sample());
        OnImportAlmanac(f.doc, nullptr);
        QCOMPARE(play.shownFormat, QList<int>{1});
        QVERIFY(play.filters.isEmpty());
    }
    QCOMPARE(g_nImportFormat, -1);
    {
        // Opens with nothing selected; cancelling the chooser keeps that.
        const PlayImport play(CancelChooser, Sample());
        OnImportAlmanac(f.doc, nullptr);
        QCOMPARE(play.shownSelection, QList<int>{0});
        QVERIFY(play.filters.isEmpty());
    }
    QCOMPARE(g_nImportFormat, -1);
    {
        const PlayImport play(Choose(0), QString());
        OnImportAlmanac(f.doc, nullptr);
        QCOMPARE(play.filters, QStringList{QStringLiteral("Trivora Plan 历书文件(*.alm)")});
    }
    QCOMPARE(g_nImportFormat, 0);
    QVERIFY(f.doc.m_almanacs.empty());
    QVERIFY(f.host.messages.empty());
    QCOMPARE(f.view.updates, 0);
}

void TestImport::cancelChangesNothing_data() {
    QTest::addColumn<bool>("cancelChooser");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("modified");
    QTest::newRow("chooser cancelled") << true << 1 << true;
    QTest::newRow("Yuma file dialog cancelled, modified") << false << 1 << true;
    QTest::newRow("Yuma file dialog cancelled, saved") << false << 1 << false;
    QTest::newRow("native file dialog cancelled, modified") << false << 0 << true;
}

void TestImport::cancelChangesNothing() {
    QFETCH(bool, cancelChooser);
    QFETCH(int, format);
    QFETCH(bool, modified);
    Fixture f;
    f.Import(1, Sample());
    f.host.messages.clear();
    f.view.updates = 0;
    f.doc.SetModifiedFlag(modified);
    g_nImportFormat = format;

    const PlayImport play(cancelChooser ? CancelChooser : Choose(format), QString());
    OnImportAlmanac(f.doc, nullptr);
    QCOMPARE(f.doc.m_almanacs.size(), std::size_t(31));
    QCOMPARE(f.doc.IsModified(), modified);
    QCOMPARE(f.view.updates, 0);
    QVERIFY(f.host.messages.empty());
    QCOMPARE(g_nImportFormat, format);
}

void TestImport::secondImportAddsNothingAndKeepsTheModifiedFlag_data() {
    QTest::addColumn<bool>("modified");
    QTest::newRow("saved before") << false;
    QTest::newRow("modified before") << true;
}

void TestImport::secondImportAddsNothingAndKeepsTheModifiedFlag() {
    QFETCH(bool, modified);
    Fixture f;
    f.Import(1, Sample());
    QCOMPARE(f.doc.m_almanacs.size(), std::size_t(31));
    QVERIFY(f.doc.IsModified());
    QCOMPARE(f.view.updates, 1);

    f.doc.SetModifiedFlag(modified);
    f.Import(1, Sample());
    // Duplicates are counted as read, then refused silently.
    QCOMPARE(f.Messages(), QStringList({kCount.arg(31), kCount.arg(31)}));
    QCOMPARE(f.doc.m_almanacs.size(), std::size_t(31));
    QCOMPARE(f.doc.IsModified(), modified);
    QCOMPARE(f.view.updates, 1);
    // No forecast follows an import.
    QVERIFY(f.doc.m_epochs.empty());
}

void TestImport::yumaMessages_data() {
    QTest::addColumn<QByteArray>("bytes"); // the file, or empty for a missing file
    QTest::addColumn<QString>("fixture");  // or a fixture of tests/fixtures/yuma
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("message"); // %1 stands for the file's path
    QTest::addColumn<int>("kind");

    const QByteArray sample = ReadAll(Sample());
    const QString stopped =
        QStringLiteral("\n文件第 %1 行的历书数据无法识别，读取在此停止，其后的内容没有读入。");
    const int info = int(MessageKind::Info);
    QTest::newRow("whole file") << sample << QString() << 31 << kCount.arg(31) << info;
    QTest::newRow("31 then a damaged block")
        << sample + "******** Week 314 almanac for PRN-33 ********\nID:  33\nHealth:  bad\n"
        << QString() << 31 << kCount.arg(31) + stopped.arg(468) << info;
    QTest::newRow("damaged first block")
        << QByteArray()
        << QStringLiteral("c2_2016w1886_orekit_wrong_yuma_MALFORMED_missing_ecc.txt") << 0
        << kCount.arg(0) + stopped.arg(4) << info; // the time of applicability read as eccentricity
    QTest::newRow("no almanac at all")
        << QByteArray("\n\n") << QString() << 0 << kCount.arg(0) << info;
    QTest::newRow("missing file") << QByteArray() << QString() << 0
                                  << QStringLiteral("无法打开文件“%1”：文件或文件夹不存在。")
                                  << int(MessageKind::Error);
}

void TestImport::yumaMessages() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fixture);
    QFETCH(int, added);
    QFETCH(QString, message);
    QFETCH(int, kind);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = fixture.isEmpty() ? dir.filePath(QStringLiteral("missing.txt"))
                                     : QStringLiteral(TRIVORA_FIXTURES "/yuma/") + fixture;
    if (!bytes.isEmpty())
        path = WriteFile(dir, QStringLiteral("almanac.txt"), bytes);

    Fixture f;
    f.doc.SetModifiedFlag(false);
    f.Import(1, path);
    QCOMPARE(f.Messages(), QStringList{message.contains("%1") ? message.arg(path) : message});
    QCOMPARE(int(f.host.kinds.at(0)), kind);
    QCOMPARE(f.doc.m_almanacs.size(), std::size_t(added));
    QCOMPARE(f.doc.IsModified(), added > 0);
    QCOMPARE(f.view.updates, added > 0 ? 1 : 0);
    QVERIFY(f.doc.m_epochs.empty());
}

void TestImport::nativeFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString alm = dir.filePath(QStringLiteral("plan.alm"));
    {
        Fixture f;
        f.Import(1, Sample());
        QVERIFY(f.doc.OnSaveDocument(alm.toStdString()).Ok());
        f.host.messages.clear();
        // The document's own file adds nothing.
        f.Import(0, alm);
        QVERIFY(f.host.messages.empty());
        QVERIFY(!f.doc.IsModified());
        QCOMPARE(f.view.updates, 1);
    }

    // A read-only file imports like any other.
    QVERIFY(QFile::setPermissions(alm, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther));
    {
        Fixture f;
        f.Import(0, alm);
        QVERIFY(f.host.messages.empty());
        QCOMPARE(f.doc.m_almanacs.size(), std::size_t(31));
        QVERIFY(f.doc.IsModified());
        QCOMPARE(f.view.updates, 1);
        QVERIFY(f.doc.m_epochs.empty());
    }

    // Cut in the middle of the 10th record: the nine before it are kept and
    // the user is told the rest was not.
    const QByteArray whole = ReadAll(alm);
    const QString cut = WriteFile(dir, QStringLiteral("cut.alm"), whole.left(64 + 50 * 8 + 2 + 20));
    {
        Fixture f;
        f.Import(0, cut);
        QCOMPARE(f.doc.m_almanacs.size(), std::size_t(9));
        QCOMPARE(f.host.messages.size(), std::size_t(1));
        QVERIFY(f.Messages()[0].startsWith(QStringLiteral("文件“%1”已损坏").arg(cut)));
        QCOMPARE(f.host.kinds[0], MessageKind::Warning);
    }

    const QString missing = dir.filePath(QStringLiteral("missing.alm"));
    {
        Fixture f;
        f.doc.SetModifiedFlag(true);
        f.Import(0, missing);
        QCOMPARE(
            f.Messages(),
            QStringList{QStringLiteral("无法打开文件“%1”：文件或文件夹不存在。").arg(missing)});
        QCOMPARE(f.host.kinds[0], MessageKind::Error);
        QVERIFY(f.doc.IsModified());
        QCOMPARE(f.view.updates, 0);
    }
}

void TestImport::forecastInTheProgramFromAYumaImport() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CKelvaneApp app;
    app.SetSettings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")),
                                                QSettings::IniFormat));
    QStringList messages;
    app.m_fnMessage = [&messages](const QString &text, const QString &, MessageKind) {
        messages << text;
    };
    QVERIFY(app.InitInstance({}));
    app.OnIdle();
    CMainFrame *frame = app.MainFrame();
    QVERIFY(frame);
    CRuZideDoc &doc = app.Document();

    // The user's part in both dialogs: Yuma, the sample file; then a site near
    // Beijing and one UTC day of the sample's week.
    SetDialogRunner([](QDialog &d) {
        if (auto *chooser = qobject_cast<CImportFormatDlg *>(&d)) {
            chooser->FormatList()->setCurrentRow(CImportFormatDlg::FormatYuma);
            chooser->OnOK();
            return chooser->result();
        }
        auto *dlg = qobject_cast<CPlanSetupDlg *>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        if (dlg->LocalTimeBox()->isChecked())
            dlg->LocalTimeBox()->click();
        dlg->LatitudeEdit()->setText(QStringLiteral("39:54:27N"));
        dlg->LongitudeEdit()->setText(QStringLiteral("116:23:17E"));
        dlg->HeightEdit()->setText(QStringLiteral("50"));
        dlg->ElevMaskEdit()->setText(QStringLiteral("10"));
        dlg->StartDateEdit()->setDate(QDate(2025, 4, 17));
        dlg->StartTimeEdit()->setTime(QTime(0, 0));
        dlg->EndDateEdit()->setDate(QDate(2025, 4, 18));
        dlg->EndTimeEdit()->setTime(QTime(0, 0));
        dlg->OnOK();
        return dlg->result();
    });
    SetFileChooser([](QWidget *, const QString &) { return Sample(); });

    frame->Action(Cmd::ID_IMPORT_ALMANAC)->trigger();
    QCOMPARE(messages, QStringList{kCount.arg(31)});
    QCOMPARE(doc.m_almanacs.size(), std::size_t(31));
    QVERIFY(doc.m_epochs.empty());

    frame->Action(Cmd::ID_PLAN_SETUP)->trigger();
    SetDialogRunner({});
    SetFileChooser({});
    QCOMPARE(messages.size(), 1); // the almanac is recent: no warning
    QCOMPARE(doc.m_epochs.size(), std::size_t(24 * 6 + 1));
    QVERIFY(doc.m_nSatsSeen >= 24);
    for (const EpochSummary &e : doc.m_epochs)
        QVERIFY(e.m_visible >= 4);

    // Under xvfb-run, TRIVORA_SHOT_DIR=dir keeps a picture of every chart page.
    const QString shots = qEnvironmentVariable("TRIVORA_SHOT_DIR");
    if (!shots.isEmpty()) {
        frame->resize(1000, 720);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        for (int i = 0; i < frame->Splitter()->PageCount(); ++i) {
            frame->Splitter()->SwitchToPage(static_cast<unsigned>(i));
            QCoreApplication::processEvents();
            QVERIFY(frame->grab().save(
                QDir(shots).filePath(QStringLiteral("forecast-page-%1.png").arg(i))));
        }
    }
}

QTEST_MAIN(TestImport)
#include "import_test.moc"
