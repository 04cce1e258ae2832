// The desktop program trivora-plan.
//
//   trivora-plan                     a new, empty plan
//   trivora-plan FILE.alm            opens the almanac file (no forecast until asked for)
//   trivora-plan /p FILE.alm         prints the file's almanac list and ends;
//                                    also --print FILE.alm
//   trivora-plan /pt FILE.alm NAME   the same on printer NAME (into NAME when it ends in .pdf);
//                                    also --print-to FILE.alm NAME
//   trivora-plan --sample            imports the bundled sample almanac and shows its forecast
//   trivora-plan --sample --screenshot DIR
//                                    as --sample with good-window thresholds, then writes
//                                    images of every page, every menu and submenu opened, the
//                                    command dialogs, a refused file's message, the good-windows
//                                    panel, print preview, the tab strip, the About box and the
//                                    help window into DIR, and ends

#include "shell/guardedapplication.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <utility>

#include "core/geometry/windowsearch.h"
#include "plan/ruzidedoc.h"

#include "shell/aboutdlg.h"
#include "shell/commands.h"
#include "shell/helpviewer.h"
#include "shell/kelvaneapp.h"
#include "shell/mainframe.h"
#include "shell/nodisplay.h"
#include "shell/noticebar.h"
#include "shell/plancommands.h"
#include "shell/splittertabwnd.h"
#include "shell/tabwnd.h"
#include "shell/windowsdlg.h"

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Saves widget as DIR/name.png.
void Shoot(QWidget *widget, const QString &dir, const QString &name) {
    widget->grab().save(QStringLiteral("%1/%2.png").arg(dir, name));
}

// Each menu of the bar opened from the bar, and each of its submenus beside it.
void ShootMenus(CMainFrame *frame, const QString &dir) {
    QMenuBar *bar = frame->menuBar();
    const QList<QAction *> titles = bar->actions();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        QMenu *menu = titles[i]->menu();
        if (!menu)
            continue;
        bar->setActiveAction(titles[i]);
        Settle();
        Shoot(menu, dir, QStringLiteral("menu-%1").arg(i));
        const QList<QAction *> items = menu->actions();
        for (qsizetype k = 0; k < items.size(); ++k) {
            QMenu *sub = items[k]->menu();
            if (!sub)
                continue;
            menu->setActiveAction(items[k]);
            sub->popup(menu->mapToGlobal(menu->actionGeometry(items[k]).topRight()));
            Settle();
            Shoot(sub, dir, QStringLiteral("menu-%1-%2").arg(i).arg(k));
            sub->hide();
        }
        menu->hide();
        Settle();
    }
    bar->setActiveAction(nullptr);
}

// The commands' own dialogs as they open, each cancelled once seen; the import's file dialog,
// and the message of a file the import refuses.
void ShootDialogs(CMainFrame *frame, const QString &dir) {
    const std::pair<unsigned, const char *> dialogs[] = {
        {Cmd::ID_PLAN_SETUP, "dialog-plan-setup"},
        {Cmd::ID_SATELLITE_SETUP, "dialog-satellites"},
        {Cmd::ID_PLAN_CONDITIONS, "dialog-conditions"},
    };
    for (const auto &[id, name] : dialogs) {
        const QString file = QString::fromLatin1(name);
        SetDialogRunner([&dir, file](QDialog &d) {
            d.show();
            Settle();
            Shoot(&d, dir, file);
            return int(QDialog::Rejected);
        });
        frame->OnCommand(id);
    }
    SetDialogRunner({});
    // The import asks for the file first: its dialog, then closed as cancelled.
    QTimer::singleShot(300, [&dir] {
        if (QWidget *files = QApplication::activeModalWidget()) {
            Shoot(files, dir, QStringLiteral("dialog-import"));
            files->close();
        }
    });
    frame->OnCommand(Cmd::ID_IMPORT_ALMANAC);
    // A file of no kind the import reads: its refusal is seen, then closed.
    QTemporaryDir scratch;
    const QString junk = scratch.filePath(QStringLiteral("photo.alm"));
    QFile out(junk);
    if (out.open(QIODevice::WriteOnly))
        out.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    out.close();
    SetFileChooser([junk](QWidget *, const QString &) { return junk; });
    QTimer::singleShot(300, [&dir] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            Shoot(box, dir, QStringLiteral("message-refused-file"));
            box->close();
        }
    });
    frame->OnCommand(Cmd::ID_IMPORT_ALMANAC);
    SetFileChooser({});
}

void TakeScreenshots(CKelvaneApp &app, const QString &dir) {
    QDir().mkpath(dir);
    CMainFrame *frame = app.MainFrame();
    // Thresholds the sample meets now and then, so that the windows are seen on the charts and
    // in their panel.
    CRuZideDoc &doc = app.Document();
    Plan plan = doc.GetPlan();
    plan.m_thresholds = WindowThresholds{9, DopKind::Pdop, 2.5, 3600};
    doc.SetPlan(plan, false);
    doc.ComputePlan();
    doc.UpdateAllViews(nullptr, 0);
    CSplitterTabWnd *splitter = frame->Splitter();
    for (int i = 0; i < splitter->PageCount(); ++i) {
        splitter->SwitchToPage(static_cast<unsigned>(i));
        Settle();
        Shoot(frame, dir, QStringLiteral("page-%1").arg(i));
    }
    if (auto *bar = frame->findChild<CNoticeBar *>(); bar && bar->isVisibleTo(frame)) {
        bar->SetExpanded(true);
        Settle();
        Shoot(frame, dir, QStringLiteral("notice-details"));
        bar->SetExpanded(false);
    }
    splitter->SwitchToPage(1);
    Settle();
    const QImage strip = splitter->TabWnd()->grab().toImage().copy(0, 0, 400, 20);
    strip.scaled(strip.size() * 4).save(dir + QStringLiteral("/tab-strip-x4.png"));
    ShootMenus(frame, dir);
    ShootDialogs(frame, dir);
    if (CWindowsDlg *panel = frame->ShowWindowsPanel()) {
        Settle();
        Shoot(panel, dir, QStringLiteral("good-windows"));
        panel->close();
    }
    {
        QPrintPreviewDialog preview(&app.Printer(), frame);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, frame,
                         [frame](QPrinter *printer) { frame->PrintActiveView(*printer); });
        preview.resize(1000, 760);
        preview.show();
        Settle();
        Shoot(&preview, dir, QStringLiteral("print-preview"));
        preview.close();
    }
    {
        CAboutDlg about(frame);
        about.show();
        Settle();
        Shoot(&about, dir, QStringLiteral("about"));
    }
    ShowHelpTopic(frame->ActiveHelpContext());
    Settle();
    if (CHelpViewer *help = CHelpViewer::Instance(false)) {
        Shoot(help, dir, QStringLiteral("help"));
        help->close();
    }
    // Straight out of the loop: the imported sample is unsaved, and no one is there to answer.
    QApplication::exit(0);
}

} // namespace

int main(int argc, char *argv[]) {
    BeginNoDisplayGuard();
    CGuardedApplication qapp(argc, argv);
    EndNoDisplayGuard();
    QApplication::setOrganizationName(QStringLiteral("Trivora"));
    QApplication::setApplicationName(QStringLiteral("Trivora Plan"));
    QGuiApplication::setDesktopFileName(QStringLiteral("trivora-plan"));

    QStringList args = QApplication::arguments().mid(1);
    QString screenshotDir;
    if (const qsizetype at = args.indexOf(QStringLiteral("--screenshot"));
        at >= 0 && at + 1 < args.size()) {
        screenshotDir = args[at + 1];
        args.remove(at, 2);
    }

    CKelvaneApp app;
    if (!app.InitInstance(args))
        return app.ExitCode();
    if (!screenshotDir.isEmpty())
        app.RunWhenReady([&app, screenshotDir] {
            QTimer::singleShot(0, [&app, screenshotDir] { TakeScreenshots(app, screenshotDir); });
        });
    return QApplication::exec();
}
