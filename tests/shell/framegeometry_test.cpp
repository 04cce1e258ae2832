// Where the main window opens: the last place, fitted into the screen; two thirds of it at
// the first start; the place kept when the window closes.
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/framegeometry.h"
#include "shell/kelvaneapp.h"
#include "shell/mainframe.h"

class TestFrameGeometry : public QObject {
    Q_OBJECT
private slots:
    void fittedIntoTheAvailableArea_data() {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("fitted");
        const QRect hd(0, 0, 1280, 720);
        // first start: two thirds, centred
        QTest::addRow("first start") << QRect() << hd << QRect(213, 120, 853, 480);
        QTest::addRow("first start, panel on top")
            << QRect() << QRect(0, 30, 1920, 1050) << QRect(320, 205, 1280, 700);
        // what fits stays
        QTest::addRow("fits") << QRect(100, 50, 900, 600) << hd << QRect(100, 50, 900, 600);
        // the old fixed 1000x720 on an 800x600 screen; and on 1280x720 with a 32 px panel
        QTest::addRow("larger than the screen")
            << QRect(40, 40, 1000, 720) << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
        QTest::addRow("taller than the area")
            << QRect(0, 0, 1000, 720) << QRect(0, 0, 1280, 688) << QRect(0, 0, 1000, 688);
        // moved in from the edge it crosses, title bar kept on screen
        QTest::addRow("off to the right and below")
            << QRect(1000, 600, 640, 400) << hd << QRect(640, 320, 640, 400);
        QTest::addRow("above and left")
            << QRect(-300, -50, 640, 400) << hd << QRect(0, 0, 640, 400);
        QTest::addRow("a second screen gone")
            << QRect(1920, 100, 1000, 700) << hd << QRect(280, 20, 1000, 700);
        QTest::addRow("on a screen to the left")
            << QRect(-1500, 100, 800, 600) << QRect(-1920, 0, 1920, 1080)
            << QRect(-1500, 100, 800, 600);
        // too small to use: the smallest useful size
        QTest::addRow("a sliver") << QRect(10, 10, 30, 20) << hd << QRect(10, 10, 480, 360);
        QTest::addRow("a tiny screen")
            << QRect(0, 0, 1000, 720) << QRect(0, 0, 320, 240) << QRect(0, 0, 320, 240);
    }
    void fittedIntoTheAvailableArea() {
        QFETCH(QRect, saved);
        QFETCH(QRect, available);
        QFETCH(QRect, fitted);
        QCOMPARE(FittedFrameGeometry(saved, available), fitted);
    }

    // The program opens inside the screen, at the place it closed at the next time; a place
    // kept from a larger screen is fitted into this one.
    void theProgramOpensWhereItClosedInsideTheScreen() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("settings.ini"));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QRect closedAt;
        {
            CKelvaneApp app;
            app.SetSettings(std::make_unique<QSettings>(ini, QSettings::IniFormat));
            QVERIFY(app.InitInstance({}));
            CMainFrame *frame = app.MainFrame();
            // Two thirds: the first start knows no border yet and gives them to the client.
            QVERIFY(available.contains(frame->frameGeometry()));
            QCOMPARE(frame->size(), available.size() * 2 / 3);
            frame->move(available.topLeft() + QPoint(20, 10));
            frame->resize(available.width() * 3 / 4, available.height() * 3 / 4);
            closedAt = frame->frameGeometry();
            QVERIFY(frame->close());
        }
        {
            CKelvaneApp app;
            app.SetSettings(std::make_unique<QSettings>(ini, QSettings::IniFormat));
            QVERIFY(app.InitInstance({}));
            QCOMPARE(app.MainFrame()->frameGeometry(), closedAt);
            app.MainFrame()->close();
        }
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(QStringLiteral("MainFrame/Frame"),
                       QRect(available.topLeft() + QPoint(50, 50), available.size() * 2));
        }
        CKelvaneApp app;
        app.SetSettings(std::make_unique<QSettings>(ini, QSettings::IniFormat));
        QVERIFY(app.InitInstance({}));
        QCOMPARE(app.MainFrame()->frameGeometry(), available);
    }
};

QTEST_MAIN(TestFrameGeometry)
#include "framegeometry_test.moc"
