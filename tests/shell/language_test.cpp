// The desktop program's language: the locale's, or the one chosen under View > Language and
// remembered; English shows the catalogue's words, Chinese the source texts unchanged.

#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

#include "core/text/texts.h"
#include "plan/plansettings.h"
#include "shell/commands.h"
#include "shell/helpviewer.h"
#include "shell/kelvaneapp.h"
#include "shell/language.h"
#include "shell/mainframe.h"
#include "shell/splittertabwnd.h"

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void menusFollowTheLanguage_data();
    void menusFollowTheLanguage();
    void choiceIsRememberedOverTheLocale();
    void viewLanguageRemembersTheChoice_data();
    void viewLanguageRemembersTheChoice();
    void helpOfEveryPageInTheLanguage_data();
    void helpOfEveryPageInTheLanguage();
};

namespace {

QStringList MenuTitles(CMainFrame *frame) {
    QStringList titles;
    for (QAction *menu : frame->menuBar()->actions())
        titles << menu->text();
    return titles;
}

// Starts app with choice ("zh" or "en") remembered in settings kept in dir.
bool StartIn(CKelvaneApp &app, const QString &choice, const QTemporaryDir &dir) {
    auto settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
    settings->setValue(QString::fromLatin1(kLanguageKey), choice);
    app.SetSettings(std::move(settings));
    return app.InitInstance({});
}

} // namespace

void TestLanguage::menusFollowTheLanguage_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("refusal"); // a plan-layer text worded through the lookup
    QTest::newRow("English") << "en" << QStringList{"&File", "&Edit", "Settings", "&View", "&Help"}
                             << "The start must come before the end: please set the window again.";
    QTest::newRow("Chinese") << "zh"
                             << QStringList{"文件(&F)", "编辑(&E)", "设置", "查看(&V)", "帮助(&H)"}
                             << "开始时间必须早于结束时间，请重新设置！";
}

void TestLanguage::menusFollowTheLanguage() {
    QFETCH(QString, choice);
    QFETCH(QStringList, menus);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    CKelvaneApp app;
    QVERIFY(StartIn(app, choice, dir));
    QCOMPARE(MenuTitles(app.MainFrame()), menus);
    QCOMPARE(QString::fromStdString(texts::Tr("PlanSettings", plansettings::kStartAfterEndText)),
             refusal);
    app.MainFrame()->close();
}

void TestLanguage::choiceIsRememberedOverTheLocale() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    // The tests run in a Chinese locale: without a choice, Chinese.
    QCOMPARE(ChosenLanguage(settings), texts::Language::Chinese);
    RememberLanguage(settings, texts::Language::English);
    QCOMPARE(ChosenLanguage(settings), texts::Language::English);
    RememberLanguage(settings, texts::Language::Chinese);
    QCOMPARE(ChosenLanguage(settings), texts::Language::Chinese);
}

void TestLanguage::viewLanguageRemembersTheChoice_data() {
    QTest::addColumn<QString>("start");   // the language remembered at start-up
    QTest::addColumn<QString>("item");    // the item of View > Language chosen
    QTest::addColumn<QString>("checked"); // the item checked at start-up
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<int>("messages"); // "takes effect at the next start" when it changes
    QTest::newRow("Chinese, English chosen") << "zh"
                                             << "English"
                                             << "中文"
                                             << "en" << 1;
    QTest::newRow("Chinese, Chinese chosen") << "zh"
                                             << "中文"
                                             << "中文"
                                             << "zh" << 0;
    QTest::newRow("English, Chinese chosen") << "en"
                                             << "中文"
                                             << "English"
                                             << "zh" << 1;
    QTest::newRow("English, English chosen") << "en"
                                             << "English"
                                             << "English"
                                             << "en" << 0;
}

// The frame's View > Language reaches the application: the choice is remembered, and only a
// change of language is announced.
void TestLanguage::viewLanguageRemembersTheChoice() {
    QFETCH(QString, start);
    QFETCH(QString, item);
    QFETCH(QString, checked);
    QFETCH(QString, remembered);
    QFETCH(int, messages);
    QTemporaryDir dir;
    CKelvaneApp app;
    int shown = 0;
    app.m_fnMessage = [&shown](const QString &, const QString &, MessageKind) { ++shown; };
    QVERIFY(StartIn(app, start, dir));
    QAction *choice = nullptr;
    QStringList checkedItems;
    for (QAction *action : app.MainFrame()->findChildren<QAction *>()) {
        if (action->text() != "中文" && action->text() != "English")
            continue;
        if (action->isChecked())
            checkedItems << action->text();
        if (action->text() == item)
            choice = action;
    }
    QCOMPARE(checkedItems, QStringList{checked});
    QVERIFY(choice);
    choice->trigger();
    QCOMPARE(shown, messages);
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    QCOMPARE(settings.value(QString::fromLatin1(kLanguageKey)).toString(), remembered);
    app.MainFrame()->close();
}

void TestLanguage::helpOfEveryPageInTheLanguage_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("contentsButton");
    QTest::addColumn<QString>("titleEnd");
    QTest::newRow("English") << "en"
                             << "qrc:/help/en/"
                             << "&Contents"
                             << " - Trivora Plan Help";
    QTest::newRow("Chinese") << "zh"
                             << "qrc:/help/"
                             << "目录(&C)"
                             << " - Trivora Plan 帮助";
}

// F1 on each page opens that page's topic in the language the program speaks, in a help
// window that speaks it too; the contents button stays in that language.
void TestLanguage::helpOfEveryPageInTheLanguage() {
    QFETCH(QString, choice);
    QFETCH(QString, folder);
    QFETCH(QString, contentsButton);
    QFETCH(QString, titleEnd);
    QTemporaryDir dir;
    CKelvaneApp app;
    QVERIFY(StartIn(app, choice, dir));
    CMainFrame *frame = app.MainFrame();
    frame->show();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));

    const QStringList topics{"track.html", "sky.html",     "count.html",
                             "dop.html",   "almlist.html", "elevation.html"};
    QCOMPARE(frame->Splitter()->PageCount(), topics.size());
    for (int page = 0; page < topics.size(); ++page) {
        frame->Splitter()->SwitchToPage(static_cast<unsigned>(page));
        QTest::keyClick(frame, Qt::Key_F1);
        CHelpViewer *help = CHelpViewer::Instance(false);
        QVERIFY(help);
        QCOMPARE(help->CurrentUrl(), QUrl(folder + topics[page]));
        const QString title = help->Browser()->documentTitle();
        QVERIFY(!title.isEmpty());
        QCOMPARE(help->windowTitle(), title + titleEnd);
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
    }
    CHelpViewer *help = CHelpViewer::Instance(false);
    for (QPushButton *button : help->findChildren<QPushButton *>())
        if (button->text() == contentsButton)
            button->click();
    QCOMPARE(help->CurrentUrl(), QUrl(folder + QStringLiteral("index.html")));
    // A link of the page, followed from the keyboard, stays in the language.
    help->Browser()->setFocus();
    QTest::keyClick(help->Browser(), Qt::Key_Tab);
    QTest::keyClick(help->Browser(), Qt::Key_Return);
    QCOMPARE(help->CurrentUrl(), QUrl(folder + QStringLiteral("import.html")));
    QVERIFY(!help->Browser()->toPlainText().isEmpty());
    // The help menu's contents, and a command's topic in help mode.
    frame->OnCommand(Cmd::ID_HELP_FINDER);
    QCOMPARE(help->CurrentUrl(), QUrl(folder + QStringLiteral("index.html")));
    frame->OnCommand(Cmd::ID_CONTEXT_HELP);
    frame->Action(Cmd::ID_PLAN_CONDITIONS)->trigger();
    QCOMPARE(help->CurrentUrl(), QUrl(folder + QStringLiteral("setup.html#conditions")));
    help->close();
    frame->close();
}

QTEST_MAIN(TestLanguage)
#include "language_test.moc"
