// With English chosen, the desktop program shows no Chinese and cuts no text short: every text
// of the main window and its pages, of every action and menu, and of each dialog, read from the
// widget tree, and every label and button as wide as its text asks.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <memory>

#include "plan/ruzidedoc.h"
#include "shell/aboutdlg.h"
#include "shell/chartwidget.h"
#include "shell/commands.h"
#include "shell/dochistory.h"
#include "shell/helpviewer.h"
#include "shell/importreport.h"
#include "shell/kelvaneapp.h"
#include "shell/language.h"
#include "shell/mainframe.h"
#include "shell/plancommands.h"
#include "shell/plansetupdlg.h"
#include "shell/splittertabwnd.h"
#include "shell/windowsdlg.h"
#include "tests/support/dialogplay.h"

using namespace Cmd;

class TestEnglishWindows : public QObject {
    Q_OBJECT
private slots:
    void EnglishHasNoChineseAndRoomForEveryText();
};

namespace {

// Chinese characters and punctuation (CJK symbols, ideographs, full-width forms).
const QRegularExpression
    kChinese(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{f900}-\\x{faff}\\x{ff00}-\\x{ffef}]"));
// View > Language names Chinese in Chinese, so that it can be found from English.
const QString kChineseEntry = QStringLiteral("中文");

// Every text of root and its children that shows Chinese, as "where: text".
class ChineseFinder {
public:
    QStringList found;
    QStringList clipped;

    void Walk(QWidget *root, const QString &where) {
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        for (QWidget *w : widgets) {
            const QString at =
                where + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
            Check(at, w->windowTitle());
            Check(at, w->toolTip());
            Check(at, w->statusTip());
            Check(at, w->whatsThis());
            if (auto *label = qobject_cast<QLabel *>(w)) {
                Check(at, label->text());
                // (a label that ignores its width takes the room there is, by design, and
                // holds its whole text in its tooltip)
                if (!label->wordWrap() &&
                    w->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
                    CheckRoom(at, w, label->text());
            }
            if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                Check(at, button->text());
                if (!qobject_cast<QToolButton *>(w))
                    CheckRoom(at, w, button->text());
            }
            if (auto *box = qobject_cast<QGroupBox *>(w))
                Check(at, box->title());
            // a spin box's line edit shows its text
            auto *edit = qobject_cast<QLineEdit *>(w);
            if (edit && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())) {
                Check(at, edit->text());
                Check(at, edit->placeholderText());
            }
            if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
                Check(at, spin->text());
                Check(at, spin->specialValueText());
            }
            if (auto *combo = qobject_cast<QComboBox *>(w))
                for (int i = 0; i < combo->count(); ++i)
                    Check(at, combo->itemText(i));
            if (auto *tabs = qobject_cast<QTabBar *>(w))
                for (int i = 0; i < tabs->count(); ++i) {
                    Check(at, tabs->tabText(i));
                    Check(at, tabs->tabToolTip(i));
                }
            // a header shows its view's model
            auto *view = qobject_cast<QAbstractItemView *>(w);
            if (view && !qobject_cast<QHeaderView *>(w))
                WalkModel(at, view->model());
            for (QAction *action : w->actions())
                Walk(action, at);
        }
        for (QAction *action : root->findChildren<QAction *>())
            Walk(action, where);
    }

    // A text shown elsewhere (a message).
    void Say(const QString &where, const QString &text) { Check(where, text); }

private:
    // A shown text has the room it asks for.
    void CheckRoom(const QString &where, QWidget *w, const QString &text) {
        if (w->isVisible() && !text.isEmpty() && w->width() < w->sizeHint().width())
            clipped << QStringLiteral("%1: \"%2\" is %3 wide, needs %4")
                           .arg(where, text)
                           .arg(w->width())
                           .arg(w->sizeHint().width());
    }
    void Check(const QString &where, const QString &text) {
        if (text.contains(kChinese) && text != kChineseEntry)
            found << where + QStringLiteral(": ") + text;
    }
    void Walk(QAction *action, const QString &where) {
        for (const QString &text : {action->text(), action->iconText(), action->toolTip(),
                                    action->statusTip(), action->whatsThis()})
            Check(where + QStringLiteral("/QAction"), text);
    }
    void WalkModel(const QString &where, const QAbstractItemModel *model) {
        if (!model)
            return;
        for (int c = 0; c < model->columnCount(); ++c)
            Check(where, model->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
                    Check(where, model->index(r, c).data(role).toString());
    }
};

} // namespace

void TestEnglishWindows::EnglishHasNoChineseAndRoomForEveryText() {
    QTemporaryDir dir;
    auto settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
    settings->setValue(QString::fromLatin1(kLanguageKey), QStringLiteral("en"));
    QStringList messages; // each message's title and text
    CKelvaneApp app;
    app.SetSettings(std::move(settings));
    app.m_fnMessage = [&messages](const QString &text, const QString &title, MessageKind) {
        messages << title << text;
    };
    QVERIFY(app.InitInstance({QStringLiteral("--sample")}));
    QTRY_VERIFY(!app.Document().Result().m_epochs.empty());
    CMainFrame &frame = *app.MainFrame();
    ChineseFinder finder;

    for (int page = 0; page < frame.Splitter()->PageCount(); ++page) {
        frame.Splitter()->SwitchToPage(static_cast<unsigned>(page));
        QCoreApplication::processEvents();
        const QString where = QStringLiteral("page %1").arg(page);
        finder.Walk(&frame, where);
        // the readouts of the chart under the pointer, over a grid of the page
        if (const auto *chart = qobject_cast<CChartWidget *>(frame.ActiveView())) {
            QSet<QString> readouts;
            for (int y = 0; y < chart->viewport()->height(); y += 20)
                for (int x = 0; x < chart->viewport()->width(); x += 20)
                    if (const auto readout = chart->ReadoutAt(QPoint(x, y)))
                        readouts.insert(QString::fromStdString(readout->text));
            QVERIFY(!readouts.isEmpty());
            for (const QString &text : readouts)
                finder.Say(where + QStringLiteral(" readout"), text);
        }
    }
    {
        // Each command's dialog, shown and looked at, then cancelled.
        const dialogplay::PlayDialog<QDialog> look([&finder](QDialog &d) {
            d.show();
            QCoreApplication::processEvents();
            finder.Walk(&d, QString::fromLatin1(d.metaObject()->className()));
            // the settings taken as they are, so that Edit > Undo names its step
            if (auto *setup = qobject_cast<CPlanSetupDlg *>(&d)) {
                setup->OnOK();
                return setup->result();
            }
            return int(QDialog::Rejected);
        });
        for (unsigned id : {ID_PLAN_SETUP, ID_SATELLITE_SETUP, ID_PLAN_CONDITIONS})
            frame.OnCommand(id);
    }
    // The import's file dialog filters, and the report of a RINEX file with a note.
    finder.Say(QStringLiteral("import filters"), ImportFilter());
    SetFileChooser([](QWidget *, const QString &) {
        return QStringLiteral(TRIVORA_FIXTURES
                              "/gnss/rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx");
    });
    frame.OnCommand(ID_IMPORT_ALMANAC);
    SetFileChooser({});
    auto *report = frame.findChild<CImportReportDlg *>();
    QVERIFY(report && report->isVisible());
    QCoreApplication::processEvents();
    finder.Walk(report, QStringLiteral("CImportReportDlg"));
    finder.Say(QStringLiteral("import report"), report->Text()->toPlainText());
    report->close();
    // A file of no kind the import reads: its refusal.
    const QString junk = dir.filePath(QStringLiteral("photo.alm"));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    file.close();
    const qsizetype before = messages.size();
    SetFileChooser([junk](QWidget *, const QString &) { return junk; });
    frame.OnCommand(ID_IMPORT_ALMANAC);
    SetFileChooser({});
    QCOMPARE(messages.size(), before + 2);
    for (const QString &text : messages)
        finder.Say(QStringLiteral("message"), text);
    {
        CAboutDlg about(&frame);
        finder.Walk(&about, QStringLiteral("CAboutDlg"));
    }
    finder.Walk(frame.ShowWindowsPanel(), QStringLiteral("CWindowsDlg"));
    ShowHelpContents();
    if (CHelpViewer *help = CHelpViewer::Instance(false)) {
        finder.Walk(help, QStringLiteral("CHelpViewer"));
        help->close();
    }
    QVERIFY(frame.History().Stack().canUndo());
    finder.Walk(&frame, QStringLiteral("after a step"));
    for (const QString &text : finder.found)
        qWarning("Chinese in English: %s", qPrintable(text));
    QCOMPARE(finder.found.size(), 0);
    for (const QString &text : finder.clipped)
        qWarning("Clipped: %s", qPrintable(text));
    QCOMPARE(finder.clipped.size(), 0);
    // the imported records are not to be saved
    app.m_fnAskSave = [](const QString &) { return QMessageBox::No; };
    frame.close();
}

QTEST_MAIN(TestEnglishWindows)
#include "englishwindows_test.moc"
