// Support of the maintenance window tests.
#include "window_test_support.h"

#include "database/app_state.h"
#include "language/english_texts.h"
#include "shell/window_registry.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace qiv::test {
namespace {

// Waits for the dialog's modal loop to start, then answers it.
template <class Dialog, class Answer> void answerNextModal(Answer answer, int triesLeft = 500)
{
    // Retries every 10 ms on the application's event loop; 500 tries allow about five seconds for
    // the dialog's modal loop to begin, after which the answer is dropped without a failure.
    QTimer::singleShot(10, qApp, [answer, triesLeft] {
        // qobject_cast gives null both when no modal widget is open and when the open one is of
        // another type, so either case just waits another round.
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (triesLeft > 0)
                answerNextModal<Dialog>(answer, triesLeft - 1);
            return;
        }
        answer(dialog);
    });
}

} // namespace

void MaintenanceWindowTest::SetUp()
{
    // The state is reset before the English texts are applied, so they land on a default state
    // rather than on one a previous test left behind.
    appState() = AppState {};
    (void)language::applyEnglishAtStartup(QString(), appState());
}

void MaintenanceWindowTest::TearDown()
{
    // Unloading each window the test loaded leaves no window registered for the next test.
    for (QWidget *w : windows::loadedWindows())
        windows::unload(w);
    // Windows scheduled with deleteLater are destroyed now, before the state is reset, instead of
    // at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    appState() = AppState {};
}

MainWindowStub::MainWindowStub(bool english)
{
    // The window has no parent; the stub owns it and deletes it in its destructor.
    auto *main = new QMainWindow;
    main->setObjectName(QStringLiteral("frmMain"));
    QMenu *menu = main->menuBar()->addMenu(QStringLiteral("Language"));
    for (const char *name : { "itmEnglish", "itmHebrew" }) {
        QAction *item = menu->addAction(QString::fromLatin1(name));
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        // Exactly one item ends up checked: with english true, itmEnglish gets (true == true) and
        // is checked, while itmHebrew gets (false == true) and is not. With english false it is
        // the other way round.
        item->setChecked((qstrcmp(name, "itmEnglish") == 0) == english);
    }
    window = main;
}

MainWindowStub::~MainWindowStub()
{
    delete window;
}

void answerNextInputBox(std::optional<QString> text)
{
    answerNextModal<QInputDialog>([text](QInputDialog *box) {
        // An empty optional cancels the box, as pressing Cancel would, and the caller sees a
        // rejected input.
        if (!text) {
            box->reject();
            return;
        }
        box->setTextValue(*text);
        box->accept();
    });
}

void answerNextFileDialog(std::optional<QString> path)
{
    answerNextModal<QFileDialog>([path](QFileDialog *dialog) {
        if (!path) {
            dialog->reject();
            return;
        }
        // Typed into the name box, as a user does: selectFile leaves the box
        // alone while it has the focus.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog->reject();
            ADD_FAILURE() << "the file dialog has no name box";
            return;
        }
        name->setText(*path);
        // accept runs the dialog's own check of the typed name; when the name is taken the dialog
        // closes and its modal loop ends.
        QMetaObject::invokeMethod(dialog, "accept");
        // A dialog still shown did not take the name, so it is rejected to end the modal loop and
        // let the waiting test go on.
        if (dialog->isVisible()) {
            dialog->reject();
            ADD_FAILURE() << "the file dialog did not take " << path->toStdString();
        }
    });
}

void click(QWidget *button)
{
    // The click lands at the centre of the widget's own rectangle, in the widget's coordinates.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void saveScreenshot(QWidget *window, const QString &name)
{
    // QIV_ARTIFACT_DIR must be a string literal, since it is joined to QStringLiteral; mkpath also
    // creates any missing parent folders.
    const QString folder = QStringLiteral(QIV_ARTIFACT_DIR) + QStringLiteral("/maintenance");
    QDir().mkpath(folder);
    // A failed save fails the test but does not stop it.
    EXPECT_TRUE(window->grab().save(folder + u'/' + name + QStringLiteral(".png")));
}

} // namespace qiv::test
