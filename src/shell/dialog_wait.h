// Waiting for a window's answer while the rest of the program stays usable.
#pragma once

#include "platform/keep_waiting.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

namespace qiv::windows {

// Runs a local event loop until done() is true, or until the window (when
// given) is closed, hidden or destroyed. Returns done() at the end. No busy
// loop: the check runs on a short timer between events.
bool waitUntil(const std::function<bool()> &done, QWidget *window = nullptr);

// Lets the program handle what is pending; false when `window` went away
// meanwhile, and the caller must then unwind without touching it.
template <typename W> bool letEventsRun(const QPointer<W> &window)
{
    QCoreApplication::processEvents();
    return !window.isNull();
}

// The hook a conversion or a download polls on behalf of a window: the
// window's events run meanwhile, and the call gives up once it is gone.
template <typename W> KeepWaiting keepWaitingFor(W *window)
{
    return [alive = QPointer<W>(window)] { return letEventsRun(alive); };
}

// A dialog of a window's own (a file, input or print dialog), shown modal.
// It is made on the heap with the window as its parent, never on the
// caller's stack: the window may be closed and deleted while the dialog
// waits, and takes the dialog with it. exec() is true only for a dialog
// that was accepted and is still there to be read; the caller then looks,
// as after every wait, whether its own window is still there.
//
//     const QPointer<frmX> self(this);
//     windows::OwnedDialog<QInputDialog> box(this);
//     box->setLabelText(...);
//     const bool accepted = box.exec();
//     if (!self) return;
template <typename D> class OwnedDialog {
public:
    template <typename... Args>
    explicit OwnedDialog(Args &&...args)
        : m_dialog(new D(std::forward<Args>(args)...))
    {
    }
    ~OwnedDialog() { delete m_dialog.data(); }
    OwnedDialog(const OwnedDialog &) = delete;
    OwnedDialog &operator=(const OwnedDialog &) = delete;

    D *operator->() const { return m_dialog.data(); }
    D *get() const { return m_dialog.data(); }

    bool exec() { return m_dialog && m_dialog->exec() == QDialog::Accepted && m_dialog; }

private:
    QPointer<D> m_dialog;
};

} // namespace qiv::windows
