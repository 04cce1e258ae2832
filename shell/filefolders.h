#pragma once
// The folder each kind of file was last chosen in, so that every file dialog starts there.
// The folders are kept with the program's other settings; without a settings store (a
// dialog used on its own) only for the run.

#include <QString>

class QSettings;

enum class FolderKind {
    Almanac, //!< the program's .alm files: open, save, the native import
    Yuma,    //!< orbit data imported (Yuma almanac text and every other kind)
    Chart,   //!< exported charts
    Mask,    //!< obstruction mask text, loaded and saved
    Saved,   //!< records and plan files saved as
};

//! Where the folders are kept from now on; nullptr: for the run only. The store must outlive
//! its use here (the application's settings do).
void SetFolderSettings(QSettings *settings);
//! The folder a dialog for kind starts in: the one last used, or empty (the working folder)
//! when none was or it is gone.
QString LastFolder(FolderKind kind);
//! The folder a save dialog starts in: the one last saved in when it can still be written
//! in, else the user's documents folder (the home folder without one), never a folder the
//! program may not write in, such as the one its sample lies in.
QString SaveFolder();
//! Remembers the folder of file (a path just chosen for kind); nothing for an empty path.
void RememberFolder(FolderKind kind, const QString &file);
