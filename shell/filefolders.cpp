#include "shell/filefolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <map>

namespace {

QSettings *g_pSettings = nullptr;

std::map<FolderKind, QString> &RunFolders() {
    static std::map<FolderKind, QString> folders;
    return folders;
}

QString Key(FolderKind kind) {
    switch (kind) {
    case FolderKind::Almanac:
        return QStringLiteral("Folders/Almanac");
    case FolderKind::Yuma:
        return QStringLiteral("Folders/Yuma");
    case FolderKind::Chart:
        return QStringLiteral("Folders/Chart");
    case FolderKind::Mask:
        return QStringLiteral("Folders/Mask");
    case FolderKind::Saved:
        return QStringLiteral("Folders/Saved");
    }
    return {};
}

} // namespace

void SetFolderSettings(QSettings *settings) {
    g_pSettings = settings;
}

QString LastFolder(FolderKind kind) {
    const QString folder =
        g_pSettings ? g_pSettings->value(Key(kind)).toString() : RunFolders()[kind];
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QString SaveFolder() {
    const auto writable = [](const QString &folder) {
        const QFileInfo info(folder);
        return !folder.isEmpty() && info.isDir() && info.isWritable();
    };
    if (const QString last = LastFolder(FolderKind::Saved); writable(last))
        return last;
    if (const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        writable(documents))
        return documents;
    return QDir::homePath();
}

void RememberFolder(FolderKind kind, const QString &file) {
    if (file.isEmpty())
        return;
    const QString folder = QFileInfo(file).absolutePath();
    if (g_pSettings) {
        g_pSettings->setValue(Key(kind), folder);
        g_pSettings->sync();
    } else {
        RunFolders()[kind] = folder;
    }
}
