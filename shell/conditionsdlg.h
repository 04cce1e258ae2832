#pragma once
// The observing-conditions dialog: the obstruction mask (loaded from a mask file, saved to
// one or cleared), the thresholds of the good-window search (at least N satellites, a DOP
// kind at most X, a shortest length) and, as an advanced choice, the time step and the
// permission for windows of up to fourteen days. Nothing changes in the document until OK;
// the command turns the result into one undoable step.

#include <QDialog>
#include <QString>

#include <functional>

#include "shell/dochistory.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

class CConditionsDlg : public QDialog {
    Q_OBJECT
public:
    //! Shows one refusal or failure: text over parent.
    using MessageFn = std::function<void(QWidget *parent, const QString &text)>;
    //! Asks for a mask file to read (save = false) or write; empty: cancelled.
    using PathFn = std::function<QString(QWidget *parent, bool save)>;

    explicit CConditionsDlg(QWidget *parent = nullptr);

    //! The conditions shown; set them and call UpdateData(false) before showing the dialog,
    //! read them after an OK.
    Plan m_conditions;
    //! Windows of up to fourteen days allowed in the settings dialog.
    bool m_bLongWindow = false;

    //! Copies m_conditions into the controls (save = false) or the controls into them.
    void UpdateData(bool save);

    //! Reads the mask file at path and shows it as the mask; a refused file leaves the mask
    //! as it was and says which line and why. Returns whether it was read.
    bool LoadMask(const QString &path);
    //! Writes the mask shown to path (replacing the file whole); says why when it fails.
    bool SaveMask(const QString &path);
    //! The mask shown becomes empty: nothing hides the sky.
    void ClearMask();

    void SetMessageFn(MessageFn fn) { m_message = std::move(fn); }
    void SetPathFn(PathFn fn) { m_path = std::move(fn); }

    QLabel *MaskLabel() const { return m_maskLabel; }
    QCheckBox *SearchBox() const { return m_search; }
    QSpinBox *MinSatsSpin() const { return m_minSats; }
    QComboBox *DopKindCombo() const { return m_dopKind; }
    QCheckBox *MaxDopBox() const { return m_useMaxDop; }
    QDoubleSpinBox *MaxDopSpin() const { return m_maxDop; }
    QSpinBox *MinLengthSpin() const { return m_minLength; }
    QSpinBox *StepSpin() const { return m_step; }
    QCheckBox *LongWindowBox() const { return m_longWindow; }

private:
    void ShowMaskSize();
    void EnableThresholds();
    void Say(const QString &text);

    MessageFn m_message;
    PathFn m_path;
    HorizonMask m_mask; // the mask as shown, applied on OK

    QLabel *m_maskLabel = nullptr;
    QPushButton *m_saveMask = nullptr;
    QPushButton *m_clearMask = nullptr;
    QCheckBox *m_search = nullptr;
    QSpinBox *m_minSats = nullptr;
    QComboBox *m_dopKind = nullptr;
    QCheckBox *m_useMaxDop = nullptr;
    QDoubleSpinBox *m_maxDop = nullptr;
    QSpinBox *m_minLength = nullptr;
    QSpinBox *m_step = nullptr;
    QCheckBox *m_longWindow = nullptr;
};

//! The texts of the dialog's refusals.
QString MaskReadFailedText(const QString &path, const QString &reason);
QString MaskWriteFailedText(const QString &path, const QString &reason);
