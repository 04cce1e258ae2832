#include "shell/importprogress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

#include "plan/importread.h"
#include "plan/ruzidedoc.h"
#include "shell/messagebox.h"

namespace {

// How often the dialog takes the job's last report.
constexpr std::chrono::milliseconds kProgressTick{50};

// What the job's thread and this one share; nothing else crosses between them.
struct Shared {
    std::atomic<std::int64_t> done{0};
    std::atomic<std::int64_t> total{-1};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
};

void ShowProgress(QProgressDialog &dialog, const Shared &shared) {
    const std::int64_t done = shared.done.load();
    const std::int64_t total = shared.total.load();
    if (total <= 0) {
        dialog.setRange(0, 0);
        return;
    }
    dialog.setRange(0, 100);
    dialog.setValue(static_cast<int>(std::clamp<std::int64_t>(done * 100 / total, 0, 100)));
}

} // namespace

bool RunWithProgress(QWidget *parent, const QString &label, const ProgressJob &job) {
    Shared shared;
    std::exception_ptr failure;
    // The loop now waiting, for the job's end to stop it; only this thread touches it.
    QEventLoop *waiting = nullptr;
    QObject receiver; // lives on this thread: the job's end is delivered to it here
    std::thread worker([&] {
        try {
            job([&shared](std::int64_t done, std::int64_t total) {
                shared.done.store(done);
                shared.total.store(total);
                return !shared.cancelled.load();
            });
        } catch (...) {
            failure = std::current_exception();
        }
        shared.finished.store(true);
        QMetaObject::invokeMethod(
            &receiver,
            [&waiting] {
                if (waiting)
                    waiting->quit();
            },
            Qt::QueuedConnection);
    });

    // Until the dialog shows, nothing of the user's reaches the windows: they would act
    // on a document the job is about to change.
    {
        QEventLoop loop;
        QTimer delay;
        delay.setSingleShot(true);
        QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
        delay.start(kProgressDelay);
        waiting = &loop;
        if (!shared.finished.load())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        waiting = nullptr;
    }
    std::unique_ptr<QProgressDialog> dialog;
    bool stopped = false; // the loop ended for another reason than the job's end
    if (!shared.finished.load()) {
        dialog = std::make_unique<QProgressDialog>(
            label, QCoreApplication::translate("ImportProgress", "取消"), 0, 100, parent);
        dialog->setWindowTitle(QString::fromUtf8(kAppName));
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        QEventLoop loop;
        QObject::connect(dialog.get(), &QProgressDialog::canceled, &loop, [&] {
            shared.cancelled.store(true);
            loop.quit();
        });
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, dialog.get(),
                         [&] { ShowProgress(*dialog, shared); });
        ShowProgress(*dialog, shared);
        dialog->show();
        tick.start(kProgressTick);
        waiting = &loop;
        if (!shared.finished.load() && !shared.cancelled.load())
            loop.exec();
        waiting = nullptr;
        tick.stop();
        stopped = !shared.finished.load();
    }
    if (stopped)
        shared.cancelled.store(true);
    worker.join();
    dialog.reset();
    if (failure)
        std::rethrow_exception(failure);
    return !shared.cancelled.load();
}

std::optional<ImportResult> ImportWithProgress(CRuZideDoc &doc, QWidget *parent,
                                               const std::string &path, AlmanacFileKind chosen) {
    FileLayer &files = doc.Files();
    ImportRead read;
    const QString label = QCoreApplication::translate("ImportProgress", "正在读取 %1 ……")
                              .arg(QFileInfo(QString::fromStdString(path)).fileName());
    const bool done = RunWithProgress(parent, label, [&](const ProgressReport &report) {
        read = ReadImportFile(files, path, chosen, report);
    });
    if (!done || read.m_bStopped)
        return std::nullopt;
    return doc.MergeImport(std::move(read.m_batch));
}
