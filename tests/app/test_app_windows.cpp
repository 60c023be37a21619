// Start-up's windows: created once in the program's order, the launcher and the about box
// as the user sees them, the launcher's buttons, the end of the program when the launcher
// closes, and how a running program comes forward.

#include "app/AboutUnit.h"
#include "app/MainUnit.h"
#include "app/Startup.h"
#include "exam/NameUnit.h"
#include "exam/PictUnit1.h"
#include "exam/PictUnit2.h"
#include "exam/ProgressUnit.h"
#include "exam/TestUnit.h"
#include "notes/NoteUnit.h"
#include "options/OptionsUnit.h"
#include "results/ReviewUnit.h"
#include "results/ScoreUnit.h"
#include "sampler/Rep1Unit.h"
#include "sampler/SamplerUnit.h"
#include "store/Fields.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "widgets/HyperlinkLabel.h"
#include "widgets/ShapeButton.h"

#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using Global = std::function<QObject*()>;
// Registers the function type so QTest data columns can hold it. Each row stores a lambda that
// reads the program's global pointer when it is called, and the test compares that result with the
// object made at that place in the order.
Q_DECLARE_METATYPE(Global)

namespace {

// The rectangle of `child` in the coordinates of `ancestor`.
QRect geometryIn(const QWidget* child, const QWidget* ancestor)
{
    // mapTo gives the child's top-left corner in the ancestor's coordinates, and the child's own
    // size completes the rectangle. For example, Panel1 sits 2 pixels inside the launcher's
    // border, so its rectangle comes out as (2, 2, 228, 48).
    return QRect(child->mapTo(ancestor, QPoint(0, 0)), child->size());
}

// Runs the event loop as the program does until it ends, or fails after `ms`.
int runEventLoop(int ms)
{
    // A single-shot watchdog ends exec with 99 if the program has not ended by itself within `ms`.
    // A caller expecting 0 then sees 99 and fails instead of hanging. The timer lives on the
    // stack, so it is gone once exec returns and cannot fire in a later loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(ms);
    return QCoreApplication::exec();
}

}  // namespace

// Receives URLs that QDesktopServices hands to it once it is registered for a scheme. The slot is
// named "open" because setUrlHandler invokes it by that name. It records each URL in order instead
// of opening it.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// The windows are created once, in initTestCase, and shared by every test. cleanup hides every
// top-level window after each test, so the next test starts with nothing shown. Tests that need a
// window modal end it themselves from a timer.
class TestAppWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void windowsAreCreatedInOrder_data();
    void windowsAreCreatedInOrder();
    void designSizes_data();
    void designSizes();

    void launcherLayout();
    void launcherButtons_data();
    void launcherButtons();
    void aboutBoxLayout();
    void aboutBoxLinkAndOk();

    void launcherHidesWhileAWindowIsShownModally_data();
    void launcherHidesWhileAWindowIsShownModally();
    void closingTheLauncherEndsTheProgram_data();
    void closingTheLauncherEndsTheProgram();

    void comeForwardRestoresAMinimizedProgram();
    void comeForwardBringsTheModalWindowToTheFront();

private:
    // The temporary working folder is current for the whole test case. It is released only after
    // the windows are destroyed.
    std::unique_ptr<testsupport::TempDirCwd> m_dir;
    // The objects in the order createWindows returned them. The "order" column indexes into this
    // list.
    QList<QObject*> m_windows;
};

void TestAppWindows::initTestCase()
{
    // The working folder is made current before the application is configured and the windows are
    // created, so anything they do in the current folder stays inside it.
    m_dir = std::make_unique<testsupport::TempDirCwd>();
    configureApplication(*qApp);
    m_windows = createWindows();
}

void TestAppWindows::cleanupTestCase()
{
    // The windows are destroyed first, while their working folder still exists.
    destroyWindows();
    m_dir.reset();
}

void TestAppWindows::cleanup()
{
    // Whatever a test showed is hidden here, so visibility checks such as the !isVisible in
    // windowsAreCreatedInOrder hold in the next test.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
}

void TestAppWindows::windowsAreCreatedInOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Global>("global");

    // The thirteen rows give orders 0 to 12, matching the count of 13 checked below. Order is by
    // creation, not by when the user sees each window.
    QTest::newRow("launcher") << 0 << "TMainForm" << "MainForm" << "Quizlore Prep 2.0"
                              << "QWidget" << Global([] { return MainForm; });
    QTest::newRow("exam window") << 1 << "TTestForm" << "TestForm" << "Quizlore Prep 2.0"
                                 << "QMainWindow" << Global([] { return TestForm; });
    QTest::newRow("progress") << 2 << "TProgressForm" << "ProgressForm"
                              << "Randomizing question set..." << "QDialog"
                              << Global([] { return ProgressForm; });
    QTest::newRow("score") << 3 << "TScoreForm" << "ScoreForm" << "Quizlore" << "QDialog"
                           << Global([] { return ScoreForm; });
    QTest::newRow("begin exam") << 4 << "TNameForm" << "NameForm" << "Quizlore" << "QDialog"
                                << Global([] { return NameForm; });
    QTest::newRow("items review") << 5 << "TReviewForm" << "ReviewForm" << "Items Review"
                                  << "QDialog" << Global([] { return ReviewForm; });
    QTest::newRow("note") << 6 << "TNoteForm" << "NoteForm" << "Quizlore" << "QDialog"
                          << Global([] { return NoteForm; });
    QTest::newRow("options") << 7 << "TOptionsForm" << "OptionsForm" << "Options" << "QDialog"
                             << Global([] { return OptionsForm; });
    // The data module is the one row that is no widget. Its kind is QObject and its caption is
    // empty, which the else branch below checks.
    QTest::newRow("data module") << 8 << "TDM" << "DM" << "" << "QObject"
                                 << Global([] { return DM; });
    QTest::newRow("about box") << 9 << "TAboutForm" << "AboutForm" << "About Quizlore"
                               << "QDialog" << Global([] { return AboutForm; });
    QTest::newRow("test sampler") << 10 << "TSamplerForm" << "SamplerForm"
                                  << "Quizlore Test Sampler" << "QMainWindow"
                                  << Global([] { return SamplerForm; });
    QTest::newRow("exhibit 1") << 11 << "TPict1Form" << "Pict1Form" << "Exhibit 1" << "QDialog"
                               << Global([] { return Pict1Form; });
    QTest::newRow("exhibit 2") << 12 << "TPict2Form" << "Pict2Form" << "Exhibit 2" << "QDialog"
                               << Global([] { return Pict2Form; });
}

void TestAppWindows::windowsAreCreatedInOrder()
{
    QFETCH(int, order);
    QFETCH(QString, className);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(QString, kind);
    QFETCH(Global, global);

    // There are exactly 13 objects, one per row, so an extra or missing window shifts every later
    // order and fails.
    QCOMPARE(m_windows.size(), 13);
    QObject* object = m_windows.at(order);
    // metaObject reports the most-derived class, so a window of some other class with the same
    // base fails here even when its object name matches.
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    QCOMPARE(object->objectName(), objectName);
    QCOMPARE(global(), object);
    // `kind` names the base class expected: QWidget, QMainWindow, QDialog or plain QObject.
    QVERIFY(object->inherits(kind.toLatin1().constData()));
    if (auto* window = qobject_cast<QWidget*>(object)) {
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowTitle(), caption);
        // Every window waits hidden until its own time comes.
        QVERIFY(!window->isVisible());
    } else {
        QVERIFY(caption.isEmpty());
    }
}

void TestAppWindows::designSizes_data()
{
    QTest::addColumn<Global>("window");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fixed");
    // Fixed windows must have size, minimum and maximum all equal to the design size. The sampler
    // is resizable: its minimum is the design size and its maximum is wider.
    QTest::newRow("launcher") << Global([] { return MainForm; }) << QSize(232, 200) << true;
    QTest::newRow("about box") << Global([] { return AboutForm; }) << QSize(310, 233) << true;
    QTest::newRow("score") << Global([] { return ScoreForm; }) << QSize(582, 389) << true;
    QTest::newRow("begin exam") << Global([] { return NameForm; }) << QSize(305, 204) << true;
    QTest::newRow("items review") << Global([] { return ReviewForm; }) << QSize(442, 372) << true;
    QTest::newRow("test sampler") << Global([] { return SamplerForm; }) << QSize(646, 462)
                                  << false;
}

void TestAppWindows::designSizes()
{
    QFETCH(Global, window);
    QFETCH(QSize, size);
    QFETCH(bool, fixed);
    auto* widget = qobject_cast<QWidget*>(window());
    QVERIFY(widget);
    if (fixed) {
        QCOMPARE(widget->size(), size);
        QCOMPARE(widget->minimumSize(), size);
        QCOMPARE(widget->maximumSize(), size);
    } else {
        QCOMPARE(widget->minimumSize(), size);
        // For the resizable window only the width is checked to exceed its design size; the height
        // is not checked.
        QVERIFY(widget->maximumSize().width() > size.width());
    }
}

void TestAppWindows::launcherLayout()
{
    TMainForm* launcher = MainForm;
    QCOMPARE(launcher->width(), 232);
    const Qt::WindowFlags flags = launcher->windowFlags();
    // The launcher has neither a minimize nor a maximize button.
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(launcher->palette().color(QPalette::Window), QColor(Qt::white));

    // Banner panel on top, button panel below it, each as wide as the window inside its
    // 2-pixel border.
    QCOMPARE(geometryIn(launcher->Panel1, launcher), QRect(2, 2, 228, 48));
    // The heights add up to the window's: 2 + 48 + 148 + 2 = 200, just as 2 + 228 + 2 = 232 for
    // the width.
    QCOMPARE(geometryIn(launcher->Panel3, launcher), QRect(2, 50, 228, 148));
    QCOMPARE(launcher->height(), 2 + 48 + 148 + 2);

    // The banner: a real 221 x 48 picture, centred in its panel.
    const QPixmap banner = launcher->Image1->pixmap();
    QCOMPARE(banner.size(), QSize(221, 48));
    QVERIFY(launcher->Image1->alignment() & Qt::AlignHCenter);
    // Image1 fills its whole 228 x 48 panel and centres the 221-pixel picture inside it.
    QCOMPARE(launcher->Image1->geometry(), QRect(0, 0, 228, 48));

    // The blue outline fills the button panel inside its 4-pixel border.
    QCOMPARE(launcher->Shape1->geometry(), QRect(4, 4, 220, 140));
    launcher->show();
    QVERIFY(QTest::qWaitForWindowExposed(launcher));
    // grab renders the window only after it is exposed. The pixel checked is at x = 4 in Panel3,
    // the outline's left edge, and y = 70, partway down the outline.
    const QImage shot = launcher->grab().toImage();
    const QPoint outline = launcher->Panel3->mapTo(launcher, QPoint(4, 70));
    QCOMPARE(QColor(shot.pixel(outline)), QColor(0, 0, 255));
}

void TestAppWindows::launcherButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("top");
    // All three buttons are 138 x 34 at x = 47 in Panel3 and differ only in their top edge. The
    // ampersand in each caption marks the mnemonic letter.
    QTest::newRow("start testing") << "StartTestBtn" << "Start &Testing" << QColor(0, 0, 128) << 14;
    QTest::newRow("test sampler") << "SamplerBtn" << "Test &Sampler" << QColor(128, 0, 128) << 50;
    QTest::newRow("exit") << "fcShapeBtn3" << "E&xit" << QColor(0, 128, 128) << 102;
}

void TestAppWindows::launcherButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    QFETCH(int, top);
    auto* button = MainForm->findChild<widgets::ShapeButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->parentWidget(), MainForm->Panel3);
    // The geometry is relative to Panel3, the button's parent, which the line above checks.
    QCOMPARE(button->geometry(), QRect(47, top, 138, 34));
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->color(), colour);
    QVERIFY(button->isEnabled());
}

void TestAppWindows::aboutBoxLayout()
{
    TAboutForm* about = AboutForm;
    QCOMPARE(about->size(), QSize(310, 233));
    QCOMPARE(about->windowTitle(), QStringLiteral("About Quizlore"));
    QCOMPARE(about->palette().color(QPalette::Window), QColor(Qt::white));
    // The about box has no context-help button in its title bar.
    QVERIFY(!(about->windowFlags() & Qt::WindowContextHelpButtonHint));

    // Banner in a panel with an 8-pixel border.
    QCOMPARE(about->Image1->pixmap().size(), QSize(221, 48));
    QCOMPARE(geometryIn(about->Image1, about).top(), 8);
    // The panel's bottom edge plus one is 64: an 8-pixel border, the 48-pixel banner, and another
    // 8 pixels.
    QCOMPARE(about->Panel1->geometry().bottom() + 1, 8 + 48 + 8);

    // 17 pixels, three centred lines, 16 pixels, the centred link.
    const QList<QLabel*> notice{about->Label1, about->Label2, about->Label3};
    // The first notice line starts 17 pixels below the banner panel, at y = 64 + 17 = 81.
    QCOMPARE(notice.first()->y(), about->Panel1->geometry().bottom() + 1 + 17);
    for (int i = 0; i < notice.size(); ++i) {
        QLabel* line = notice.at(i);
        QVERIFY(!line->text().isEmpty());
        QVERIFY(line->alignment() & Qt::AlignHCenter);
        // Each line's horizontal centre must be exactly 155, half the box's 310-pixel width.
        QCOMPARE(line->x() + line->width() / 2, 310 / 2);
        // The whole line fits the box.
        QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= 310 - 16);
        // The lines are stacked with no gap: each one starts at the previous line's bottom edge
        // plus one.
        if (i > 0)
            QCOMPARE(line->y(), notice.at(i - 1)->geometry().bottom() + 1);
    }
    // The link starts 16 pixels below the last notice line.
    QCOMPARE(about->URLLabel1->y(), about->Label3->geometry().bottom() + 1 + 16);
    // The link's centre may be one pixel off 155, unlike the notice lines, which must be exact.
    QVERIFY(qAbs(about->URLLabel1->x() + about->URLLabel1->width() / 2 - 310 / 2) <= 1);

    // The OK button at the bottom right, under a separating line.
    const QRect ok = about->OKButton->geometry();
    QCOMPARE(ok.size(), QSize(79, 29));
    // The OK button's right and bottom edges must lie inside the box and within its last 20
    // pixels.
    QVERIFY(ok.right() < 310 && ok.right() > 310 - 20);
    QVERIFY(ok.bottom() < 233 && ok.bottom() > 233 - 20);
    QCOMPARE(about->OKButton->text(), QStringLiteral("OK"));
    // The separating bevel lies wholly between the link's bottom and the OK button's top.
    QVERIFY(about->Bevel1->geometry().bottom() < ok.top());
    QVERIFY(about->Bevel1->geometry().top() > about->URLLabel1->geometry().bottom());
}

void TestAppWindows::aboutBoxLinkAndOk()
{
    TAboutForm* about = AboutForm;
    QCOMPARE(about->URLLabel1->text(), QStringLiteral("https://quizlore.example.org/prep"));
    QCOMPARE(about->URLLabel1->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QCOMPARE(about->URLLabel1->cursor().shape(), Qt::PointingHandCursor);

    UrlCatcher catcher;
    // Routes every https URL to the catcher's "open" slot, so a click on the link is recorded
    // rather than opened. The handler is unset after exec returns.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    bool wasModal = false;
    // The clicks run 50 ms after exec has started its modal loop. The callback first records
    // whether the about box is the active modal widget. Clicking OK then ends exec with Accepted.
    QTimer::singleShot(50, about, [&] {
        wasModal = QApplication::activeModalWidget() == about;
        QTest::mouseClick(about->URLLabel1, Qt::LeftButton);
        QTest::mouseClick(about->OKButton, Qt::LeftButton);
    });
    // If the clicks do nothing, this timer rejects the box after 5 s, so exec still returns and
    // the Accepted check fails instead of hanging.
    QTimer::singleShot(5000, about, [about] { about->reject(); });
    const int result = about->exec();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QVERIFY(wasModal);
    QCOMPARE(result, int(QDialog::Accepted));
    const QUrl page(QStringLiteral("https://quizlore.example.org/prep"));
    // The link must have been opened exactly once, with exactly this URL.
    QCOMPARE(catcher.opened, QList<QUrl>{page});
}

void TestAppWindows::launcherHidesWhileAWindowIsShownModally_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Global>("shown");
    QTest::addColumn<bool>("asksToExit");
    // Test Sampler expects exactly one prompt on the way, answered OK; Start Testing expects none.
    QTest::newRow("Start Testing") << "StartTestBtn" << Global([] { return TestForm; }) << false;
    QTest::newRow("Test Sampler") << "SamplerBtn" << Global([] { return SamplerForm; }) << true;
}

void TestAppWindows::launcherHidesWhileAWindowIsShownModally()
{
    QFETCH(QString, button);
    QFETCH(Global, shown);
    QFETCH(bool, asksToExit);
    auto* window = qobject_cast<QWidget*>(shown());
    // An empty user table is made only when none exists yet, so a file left by the first row is
    // kept for the second.
    if (!QFile::exists(store::UserSetFileName))
        testsupport::makeTable(store::UserSetFileName, store::TableKind::User, {});
    testsupport::ScriptedPrompts prompts;  // nothing else may be asked on the way
    if (asksToExit)
        prompts.answer(platform::PromptButton::Ok);

    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    // The launcher is moved to a known place so the position check below shows it comes back where
    // it was left.
    MainForm->move(120, 90);
    const QPoint place = MainForm->pos();

    bool launcherHidden = false;
    bool windowModal = false;
    bool windowIsMain = false;
    // These checks run 50 ms after the click, inside the modal loop the click starts. They record
    // that the launcher is hidden, that the window is shown and modal, and that it is the
    // application's main window. Then they close the window to end that loop.
    QTimer::singleShot(50, window, [&] {
        launcherHidden = !MainForm->isVisible();
        windowModal = window->isVisible() && QApplication::activeModalWidget() == window;
        windowIsMain = applicationMainWindow() == window;
        window->close();
    });
    // If closing fails, this timer hides the window after 5 s so the test still ends.
    QTimer::singleShot(5000, window, [window] { window->hide(); });
    // The flags checked below are read only after this call returns. They are set, so the click
    // must not return until the modal window has been closed.
    QTest::mouseClick(MainForm->findChild<QWidget*>(button), Qt::LeftButton);

    QVERIFY(launcherHidden);
    QVERIFY(windowModal);
    QVERIFY(windowIsMain);
    QVERIFY(!window->isVisible());
    QVERIFY(MainForm->isVisible());
    QCOMPARE(MainForm->pos(), place);
    // Once the window is closed, the launcher is the main window again.
    QCOMPARE(applicationMainWindow(), static_cast<QWidget*>(MainForm));
}

void TestAppWindows::closingTheLauncherEndsTheProgram_data()
{
    QTest::addColumn<bool>("byExitButton");
    QTest::newRow("Exit button") << true;
    QTest::newRow("close box") << false;
}

void TestAppWindows::closingTheLauncherEndsTheProgram()
{
    QFETCH(bool, byExitButton);
    MainForm->show();
    // The click or close runs 50 ms in, once runEventLoop has entered exec; both ways must end the
    // loop with 0.
    QTimer::singleShot(50, MainForm, [byExitButton] {
        if (byExitButton)
            QTest::mouseClick(MainForm->fcShapeBtn3, Qt::LeftButton);
        else
            MainForm->close();
    });
    // An exit code of 0 means the program ended because the launcher closed; 99 would mean the
    // watchdog fired.
    QCOMPARE(runEventLoop(10000), 0);
    QVERIFY(!MainForm->isVisible());
    // The other windows still exist, hidden.
    QVERIFY(TestForm && AboutForm && Pict2Form);
    QVERIFY(!TestForm->isVisible());

    // Hiding the launcher (as for the exam window) does not end the program.
    MainForm->show();
    // The launcher is hidden at 50 ms and the loop is ended with 7 at 300 ms. Getting 7 back shows
    // that hiding did not end the program with 0 first.
    QTimer::singleShot(50, MainForm, [] { MainForm->hide(); });
    QTimer::singleShot(300, MainForm, [] { QCoreApplication::exit(7); });
    QCOMPARE(runEventLoop(10000), 7);
}

void TestAppWindows::comeForwardRestoresAMinimizedProgram()
{
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    MainForm->showMinimized();
    // Minimizing goes through the window system and is not immediate, so QTRY_VERIFY polls until
    // it takes effect.
    QTRY_VERIFY(MainForm->isMinimized());
    // BringApplicationForward must undo the minimize, which is polled for the same way.
    BringApplicationForward();
    QTRY_VERIFY(!MainForm->isMinimized());
    QVERIFY(MainForm->isVisible());
}

void TestAppWindows::comeForwardBringsTheModalWindowToTheFront()
{
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    bool modalActive = false;
    // With a 0 ms delay the callback runs once exec's modal loop is running, so all the waiting
    // below happens inside that loop.
    QTimer::singleShot(0, AboutForm, [&] {
        QVERIFY(QTest::qWaitForWindowActive(AboutForm));
        // Something else took the focus meanwhile: wait for the activation, however loaded
        // the machine is (a platform may refuse it, which leaves nothing to wait for).
        MainForm->activateWindow();
        static_cast<void>(QTest::qWaitFor([] { return QApplication::activeWindow() == MainForm; }, 2000));
        BringApplicationForward();
        // Waits up to 10 s for the modal about box to become the active window and records the
        // result. accept then ends exec.
        modalActive = QTest::qWaitFor([] { return QApplication::activeWindow() == AboutForm; }, 10000);
        AboutForm->accept();
    });
    // If the callback never reaches accept, this reject after 30 s lets exec return so the test
    // can fail.
    QTimer::singleShot(30000, AboutForm, [] { AboutForm->reject(); });
    AboutForm->exec();
    QVERIFY(modalActive);
}

QTEST_MAIN(TestAppWindows)
#include "test_app_windows.moc"
