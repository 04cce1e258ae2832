// The import of a file, or File > Open of a records file, whose reading takes long: it goes
// on beside the window, which keeps painting, a progress dialog shows how far it got, and
// Cancel leaves the document as it was. The reads are let through by the test
// (tests/support/steppedfiles.h), never timed.

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "plan/ruzidedoc.h"
#include "shell/commands.h"
#include "shell/dochistory.h"
#include "shell/importprogress.h"
#include "shell/kelvaneapp.h"
#include "shell/mainframe.h"
#include "shell/plancommands.h"
#include "tests/support/dialogplay.h"
#include "tests/support/steppedfiles.h"

namespace {

const QString kRinex =
    QStringLiteral(TRIVORA_FIXTURES "/gnss/rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx");
const QString kYuma = QStringLiteral(TRIVORA_SOURCE_DIR "/res/sample/almanac.yuma.txt");
constexpr std::size_t kBytesPerRead = 4096;

// The program with its main window shown, its settings in a temporary folder and its
// messages collected; paints of the main window counted.
struct App : QObject {
    QTemporaryDir dir;
    CKelvaneApp app;
    QStringList messages;
    int paints = 0;

    App() {
        app.SetSettings(
            std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat));
        app.m_fnMessage = [this](const QString &text, const QString &, MessageKind) {
            messages << text;
        };
        app.m_fnAskSave = [](const QString &) { return QMessageBox::No; };
        started = app.InitInstance({});
        if (started) {
            Frame().show();
            Frame().installEventFilter(this);
        }
    }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    bool started = false;
    CRuZideDoc &Doc() { return app.Document(); }
    CMainFrame &Frame() { return *app.MainFrame(); }
    QUndoStack &Stack() { return Frame().History().Stack(); }

    // The import command on file.
    void Import(const QString &file) {
        SetFileChooser([file](QWidget *, const QString &) { return file; });
        Frame().OnCommand(Cmd::ID_IMPORT_ALMANAC);
        SetFileChooser({});
    }
    // The import of file, or File > Open of it.
    void Run(bool open, const QString &file) {
        if (open)
            app.OpenDocumentFile(file);
        else
            Import(file);
    }
};

// A store file of the RINEX fixture's records, for File > Open.
QString StoreFile(const QTemporaryDir &dir) {
    const QString path = dir.filePath(QStringLiteral("mixed.store"));
    CRuZideDoc doc;
    doc.ImportFile(kRinex.toStdString());
    return doc.OnSaveDocument(path.toStdString()).Ok() ? path : QString();
}

QProgressDialog *ShownProgress() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QProgressDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The test's part while a command waits for the stepped reads: each step waits until its
// condition holds and then acts, checked at every tick of a timer of the window's thread
// (so a tick is also proof that the thread goes on with its events). Should a condition
// never come, the gate is opened after many ticks, so that the command ends and the test
// fails instead of hanging.
class Script {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    Script(plantest::SteppedFiles &files, std::vector<Step> steps)
        : m_files(files), m_steps(std::move(steps)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start(5);
    }
    bool Done() const { return m_nNext == m_steps.size(); }
    int ticks = 0;

private:
    void Tick() {
        ++ticks;
        if (Done())
            return;
        if (ticks > 4000) {
            m_timer.stop();
            m_files.OpenGate();
            return;
        }
        if (m_steps[m_nNext].ready()) {
            m_steps[m_nNext].act();
            ++m_nNext;
        }
    }

    plantest::SteppedFiles &m_files;
    std::vector<Step> m_steps;
    std::size_t m_nNext = 0;
    QTimer m_timer;
};

int Percent(std::size_t reads, const QString &file) {
    return static_cast<int>(reads * kBytesPerRead * 100 /
                            std::filesystem::file_size(file.toStdString()));
}

} // namespace

class TestImportProgress : public QObject {
    Q_OBJECT
private slots:
    void aSlowReadShowsItsProgressAndEndsAsAFastOne_data();
    void aSlowReadShowsItsProgressAndEndsAsAFastOne();
    void cancelLeavesTheDocumentAsItWas_data();
    void cancelLeavesTheDocumentAsItWas();
    void aForecastRunsBesideTheWindowAndCancelDropsIt();
};

void TestImportProgress::aSlowReadShowsItsProgressAndEndsAsAFastOne_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("import") << false;
    QTest::newRow("open") << true;
}

void TestImportProgress::aSlowReadShowsItsProgressAndEndsAsAFastOne() {
    QFETCH(bool, open);
    QTemporaryDir dir;
    const QString file = open ? StoreFile(dir) : kRinex;
    QVERIFY(!file.isEmpty());
    std::vector<std::uint8_t> fastBytes;
    QStringList fastMessages;
    QString fastTitle;
    int fastSteps = 0;
    bool fastModified = false;
    {
        App fast;
        QVERIFY(fast.started);
        fast.Run(open, file);
        QVERIFY(!ShownProgress());
        fastBytes = fast.Doc().SaveBytes();
        fastMessages = fast.messages;
        fastTitle = fast.Frame().windowTitle();
        fastSteps = fast.Stack().count();
        fastModified = fast.Doc().IsModified();
    }
    App slow;
    QVERIFY(slow.started);
    plantest::SteppedFiles files(kBytesPerRead);
    slow.Doc().SetFileLayer(&files);
    files.CloseGate();
    QProgressDialog *dialog = nullptr;
    int paintsAtShow = 0, ticksAtShow = 0;
    QString label;
    bool modal = false;
    Script script(
        files, {
                   {[&] { return (dialog = ShownProgress()) != nullptr && files.Waiting(); },
                    [&] {
                        label = dialog->labelText();
                        modal = QApplication::activeModalWidget() == dialog;
                        QCOMPARE(dialog->value(), 0);
                        paintsAtShow = slow.paints;
                        ticksAtShow = script.ticks;
                        slow.Frame().update();
                        files.Allow(16);
                    }},
                   // the reads let through, and the window painted, while the import was under way
                   {[&] {
                        return files.Reads() == 16 && files.Waiting() &&
                               dialog->value() == Percent(16, file) && slow.paints > paintsAtShow;
                    },
                    [&] { files.OpenGate(); }},
               });
    slow.Run(open, file);
    QVERIFY(script.Done());
    QVERIFY(script.ticks > ticksAtShow);
    QVERIFY(label.contains(QFileInfo(file).fileName()));
    QVERIFY(modal);
    QVERIFY(!ShownProgress());
    QVERIFY(!fastBytes.empty());
    QVERIFY(slow.Doc().SaveBytes() == fastBytes);
    QCOMPARE(slow.messages, fastMessages);
    QCOMPARE(slow.Frame().windowTitle(), fastTitle);
    QCOMPARE(slow.Stack().count(), fastSteps);
    QCOMPARE(slow.Doc().IsModified(), fastModified);
    QCOMPARE(slow.Doc().IsModified(), !open);
    slow.Doc().SetFileLayer(nullptr);
}

void TestImportProgress::cancelLeavesTheDocumentAsItWas_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("importedBefore");
    QTest::newRow("import into a new document") << false << false;
    QTest::newRow("import after an import") << false << true;
    QTest::newRow("open over a new document") << true << false;
    QTest::newRow("open over an import") << true << true;
}

void TestImportProgress::cancelLeavesTheDocumentAsItWas() {
    QFETCH(bool, open);
    QFETCH(bool, importedBefore);
    QTemporaryDir dir;
    const QString file = open ? StoreFile(dir) : kRinex;
    QVERIFY(!file.isEmpty());
    App a;
    QVERIFY(a.started);
    if (importedBefore)
        a.Import(kYuma);
    const std::vector<std::uint8_t> bytes = a.Doc().SaveBytes();
    const std::size_t records = a.Doc().RecordList().size();
    const int steps = a.Stack().count();
    const int index = a.Stack().index();
    const bool modified = a.Doc().IsModified();
    const QString title = a.Frame().windowTitle();
    const std::string path = a.Doc().PathName();
    const qsizetype said = a.messages.size();
    QCOMPARE(records > 0, importedBefore);

    plantest::SteppedFiles files(kBytesPerRead);
    a.Doc().SetFileLayer(&files);
    files.CloseGate();
    QProgressDialog *dialog = nullptr;
    bool nestedRefused = false;
    Script script(
        files, {
                   {[&] { return (dialog = ShownProgress()) != nullptr; },
                    [&] {
                        // a second read while this one runs is refused, its job never run
                        bool ran = false;
                        nestedRefused = !RunWithProgress(nullptr, {}, [&](const ProgressReport &) {
                            ran = true;
                        }) && !ran;
                        files.Allow(3);
                    }},
                   {[&] { return files.Reads() == 3 && files.Waiting(); },
                    [&] {
                        QPushButton *cancel = dialog->findChild<QPushButton *>();
                        QVERIFY(cancel);
                        QTest::mouseClick(cancel, Qt::LeftButton);
                        files.OpenGate();
                    }},
               });
    a.Run(open, file);
    QVERIFY(script.Done());
    QVERIFY(nestedRefused);
    QVERIFY(!ShownProgress());
    // the read waiting at the cancel went through; none after it
    QCOMPARE(files.Reads(), 4);
    QVERIFY(a.Doc().SaveBytes() == bytes);
    QCOMPARE(a.Doc().RecordList().size(), records);
    QCOMPARE(a.Stack().count(), steps);
    QCOMPARE(a.Stack().index(), index);
    QCOMPARE(a.Doc().IsModified(), modified);
    QCOMPARE(a.Frame().windowTitle(), title);
    QCOMPARE(a.Doc().PathName(), path);
    QCOMPARE(a.messages.size(), said);
    a.Doc().SetFileLayer(nullptr);
}

// The desktop's forecast runs on a thread of its own and returns what it made; a slow one
// shows the progress dialog, a forecast asked for meanwhile runs at once on the window's
// thread, and Cancel drops the slow one's result: the document then says so.
void TestImportProgress::aForecastRunsBesideTheWindowAndCancelDropsIt() {
    const CRuZideDoc::ForecastRunner runner = ForecastWithProgress([] { return nullptr; });
    const std::thread::id window = std::this_thread::get_id();
    ForecastResult made;
    made.m_nSatsSeen = 7;
    std::thread::id ranOn;
    std::optional<ForecastResult> result = runner([&] {
        ranOn = std::this_thread::get_id();
        return made;
    });
    QVERIFY(result && result->m_nSatsSeen == 7);
    QVERIFY(ranOn != window);

    std::atomic<bool> gate{false};
    QTimer guard; // a step that never comes ends the job rather than hanging the test
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { gate = true; });
    guard.start(20000);
    plantest::SteppedFiles unused(1);
    std::optional<ForecastResult> nested;
    std::thread::id nestedOn;
    Script script(unused, {
                              {[] { return ShownProgress() != nullptr; },
                               [&] {
                                   nested = runner([&] {
                                       nestedOn = std::this_thread::get_id();
                                       return made;
                                   });
                               }},
                              {[] { return true; },
                               [&] {
                                   QTest::mouseClick(ShownProgress()->findChild<QPushButton *>(),
                                                     Qt::LeftButton);
                                   gate = true;
                               }},
                          });
    result = runner([&] {
        while (!gate)
            std::this_thread::yield();
        return made;
    });
    QVERIFY(script.Done());
    QVERIFY(!result);
    QVERIFY(nested && nested->m_nSatsSeen == 7);
    QVERIFY(nestedOn == window);

    CRuZideDoc doc;
    doc.SetForecastRunner(
        [](const CRuZideDoc::ForecastJob &) -> std::optional<ForecastResult> { return {}; });
    QVERIFY(doc.ImportFile(kYuma.toStdString()).m_nAdded > 0);
    doc.ComputePlan();
    QVERIFY(doc.Result().m_epochs.empty());
    QCOMPARE(doc.Notices(),
             std::vector<std::string>{texts::Tr("CRuZideDoc", CRuZideDoc::kCancelledText)});
}

QTEST_MAIN(TestImportProgress)
#include "importprogress_test.moc"
