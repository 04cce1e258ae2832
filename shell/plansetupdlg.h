#pragma once
// The settings dialog of the observation plan: the site (latitude, longitude,
// height), the elevation cut-off and the observation window, shown in UTC or in
// local time. Its OK path refuses site texts that do not read as values, a
// cut-off outside 0..90 and a window that runs backwards or spans more than two
// days; each refusal shows a message titled "错误", puts the focus on the field
// concerned and keeps the dialog open.

#include <QDialog>
#include <QString>

#include <functional>

#include "plan/plansettings.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

class CPlanSetupDlg : public QDialog {
    Q_OBJECT
public:
    // Shows one refusal: text and title over parent.
    using MessageFn =
        std::function<void(QWidget *parent, const QString &text, const QString &title)>;
    // Opens a help topic by its help context number.
    using HelpFn = std::function<void(unsigned context)>;

    explicit CPlanSetupDlg(QWidget *parent = nullptr);

    // What the controls show, exchanged with them by UpdateData. Fill it (e.g.
    // with plansettings::FillFromDocumentValues) and call UpdateData(false)
    // before the dialog is shown.
    PlanFields m_fields;
    // The plan the fields mean, set by an OnOK that closed the dialog.
    Plan m_values;

    // Copies m_fields into the controls (save = false), or the controls into
    // m_fields (save = true; the local-time flag and the zone offsets the
    // window was shown with are kept, as the box's clicks maintain them).
    void UpdateData(bool save);

    // OK and Enter: reads and checks everything; on success stores the plan in
    // m_values and closes the dialog with Accepted, otherwise shows the refusal
    // and stays open. Callable without a running event loop.
    void OnOK();
    // The local-time box was just toggled: the pickers change between UTC and
    // local readings of the same instants.
    void OnLocalTimeClicked();
    // Another zone was chosen: local readings in the pickers change to the new zone's
    // readings of the same instants.
    void OnZoneChosen();

    // Where refusals and help go (a message box and the help window unless
    // replaced, e.g. by the command or a test).
    void SetMessageFn(MessageFn fn) { m_message = std::move(fn); }
    void SetHelpFn(HelpFn fn) { m_help = std::move(fn); }

    QLineEdit *LatitudeEdit() const { return m_latitude; }
    QLineEdit *LongitudeEdit() const { return m_longitude; }
    QLineEdit *HeightEdit() const { return m_height; }
    QLineEdit *ElevMaskEdit() const { return m_elevMask; }
    QDateEdit *StartDateEdit() const { return m_startDate; }
    QTimeEdit *StartTimeEdit() const { return m_startTime; }
    QDateEdit *EndDateEdit() const { return m_endDate; }
    QTimeEdit *EndTimeEdit() const { return m_endTime; }
    QCheckBox *LocalTimeBox() const { return m_localTime; }
    // The site's time zone: first the computer's, then every zone of the system's database.
    QComboBox *ZoneBox() const { return m_zone; }
    QPushButton *OkButton() const { return m_okButton; }
    QPushButton *CancelButton() const { return m_cancelButton; }

protected:
    bool event(QEvent *event) override;

private:
    void ShowHelp();
    void ReadPickers();
    QWidget *FieldWidget(PlanField field) const;

    MessageFn m_message;
    HelpFn m_help;

    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLineEdit *m_latitude = nullptr;
    QLineEdit *m_longitude = nullptr;
    QLineEdit *m_height = nullptr;
    QDateEdit *m_startDate = nullptr;
    QTimeEdit *m_startTime = nullptr;
    QDateEdit *m_endDate = nullptr;
    QTimeEdit *m_endTime = nullptr;
    QCheckBox *m_localTime = nullptr;
    QComboBox *m_zone = nullptr;
    QLineEdit *m_elevMask = nullptr;
};
