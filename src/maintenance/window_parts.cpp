// Building blocks of the maintenance windows.
#include "maintenance/window_parts.h"

#include "controls/placed_control.h"
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "maintenance/input_box.h"
#include "maintenance/maintenance_messages.h"
#include "platform/vb.h"

#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include <cmath>

namespace qiv::maintenance {

void setClientTwips(QWidget *window, int width, int height)
{
    // Fixes the window at the pixel size the twips convert to, so it cannot be resized.
    window->setFixedSize(twipsToPixelsSize(width, height));
}

void placeTwips(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(twipsToPixelsRect(left, top, width, height));
}

// Each add function names the new control from a Latin-1 name and places it in twips; the parent
// owns the control.
QLabel *addLabel(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    placeTwips(label, left, top, width, height);
    return label;
}

StyleButton *addStyleButton(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *button = new StyleButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // Starts with an empty caption and caption alignment 0, for the caller to set afterwards.
    button->setCaption(QString());
    button->setCaptionAlign(0);
    placeTwips(button, left, top, width, height);
    return button;
}

SkinButton *addSkinButton(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *button = new SkinButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    placeTwips(button, left, top, width, height);
    return button;
}

void frameBehind(QWidget *frame, const QWidget *box)
{
    // The frame is sized from the box's current geometry, so the box must already be placed.
    const QRect g = box->geometry();
    frame->setGeometry(frameRectAround(g));
    frame->setFocusPolicy(Qt::NoFocus);
    // Lowering puts the frame under its siblings so the box stays visible on top; NoFocus keeps
    // Tab from stopping on the frame.
    frame->lower();
}

void IdPicker::clear()
{
    // Both lists are emptied together so that the name at index i and the id at index i stay
    // paired.
    combo->clear();
    ids->clear();
}

void IdPicker::fill(const QList<IdName> &entries)
{
    for (const IdName &entry : entries)
        append(entry.name, entry.id);
}

Status IdPicker::listFrom(const QString &db, const std::function<Result<QList<IdName>>(const QString &)> &list)
{
    clear();
    // The identity is taken before the read, so a category added later through AddCategoryCommand
    // is checked against the database as it was when listed. On a failed read the picker stays
    // empty, but listedFrom is still set.
    listedFrom = DatabaseIdentity::forListing(db);
    const Result<QList<IdName>> entries = list(db);
    if (!entries)
        return entries.status();
    fill(entries.value());
    return Status::ok();
}

void IdPicker::append(const QString &name, double id)
{
    // The first entry added must not choose itself: no choice means id 0.
    const int chosen = combo->currentIndex();
    // Adding to an empty combo would select the new item; restoring the saved index keeps -1 (no
    // selection) or the previous choice.
    combo->addItem(name);
    // The id is stored as text at the same index as its name.
    ids->addItem(vb::CStr(id));
    combo->setCurrentIndex(chosen);
}

bool IdPicker::hasSelection() const
{
    return combo->currentIndex() >= 0;
}

double IdPicker::selectedId() const
{
    // With no selection the index is -1, item() returns null and the id is 0.
    const QListWidgetItem *paired = ids->item(combo->currentIndex());
    // An id stored as the text "12" reads back as 12.
    return paired ? vb::Val(paired->text()) : 0;
}

void IdPicker::selectName(const QString &name)
{
    // findText gives -1 when no entry has exactly that name, and the selection is then cleared.
    combo->setCurrentIndex(combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void IdPicker::selectId(double id)
{
    // Reads each stored id text back as a number and compares it with id; the first match is
    // selected.
    for (int i = 0; i < ids->count(); ++i)
        if (vb::Val(ids->item(i)->text()) == id) {
            combo->setCurrentIndex(i);
            return;
        }
    // No entry had the id, so the selection is cleared.
    combo->setCurrentIndex(-1);
}

void AddCategoryCommand(QWidget *window, const QString &db, IdPicker &picker)
{
    // The input box lets events run: the window and its picker may be gone
    // after it. A picker not listed yet lists the new entry with the rest.
    const DatabaseIdentity listed = picker.listedFrom ? *picker.listedFrom : DatabaseIdentity::forListing(db);
    // A cancelled box gives no value; a name that is blank or only spaces is dropped as well.
    const std::optional<QString> name
        = InputBox(window, QStringLiteral("Enter new category name?"), QStringLiteral("Qiv 2"));
    if (!name || vb::Trim(*name).isEmpty())
        return;
    // AddCategory receives the identity taken before the box was shown. A database changed
    // meanwhile gives a Stale status, shown as ListChanged; any other failure shows the write
    // error.
    const Result<IdName> added = AddCategory(db, listed, *name);
    if (!added) {
        tellNotWritten(added.status(), Note::ListChanged);
        return;
    }
    // The picker belongs to the window, which may be closed while the message waits.
    const QPointer<QWidget> alive(window);
    // tell() waits for OK while events run, which is why the window is checked again afterwards.
    tell(Note::CategoryAdded);
    if (!alive)
        return;
    // The new entry goes at the end without being selected, because append keeps the current
    // selection.
    picker.append(added.value().name, added.value().id);
    window->update();
}

// Returns the picker by value; it holds two widgets owned by parent, and the id list box is hidden
// and only stores the ids.
IdPicker addIdPicker(
    QWidget *parent, const char *comboName, const char *idsName, int left, int top, int width, int height)
{
    IdPicker picker;
    picker.combo = new QComboBox(parent);
    picker.combo->setObjectName(QString::fromLatin1(comboName));
    placeTwips(picker.combo, left, top, width, height);
    picker.ids = new QListWidget(parent);
    picker.ids->setObjectName(QString::fromLatin1(idsName));
    picker.ids->hide();
    return picker;
}

namespace {
// The pickers open at 30 July 2004 until they are set.
constexpr double kInitialDate = 38198;
} // namespace

DatePicker::DatePicker(QWidget *parent)
    : QDateTimeEdit(parent)
{
    setDisplayFormat(vb::ShortDateFormat());
    setCalendarPopup(true);
    // Dates before year 100 are refused; until setValue is called, the picker shows kInitialDate.
    setMinimumDate(QDate(100, 1, 1));
    setValue(kInitialDate);
}

double DatePicker::value() const
{
    // Converts the date and time of day into one day number with vb::ToOleDate, so the fraction
    // carries the time.
    return vb::ToOleDate(dateTime());
}

void DatePicker::setValue(double dayNumber)
{
    setDateTime(vb::FromOleDate(dayNumber));
}

DatePicker *addDatePicker(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *picker = new DatePicker(parent);
    picker->setObjectName(QString::fromLatin1(name));
    placeTwips(picker, left, top, width, height);
    return picker;
}

// Parented to the focus target, so the filter is deleted together with it.
KeysToFocus::KeysToFocus(QWidget *focusTarget, std::function<void()> onEnter)
    : QObject(focusTarget)
    , m_target(focusTarget)
    , m_onEnter(std::move(onEnter))
{
}

void KeysToFocus::watch(QWidget *control)
{
    // Watches the control and the line edits it has at the time of the call; children created
    // later are not watched.
    control->installEventFilter(this);
    // A date picker's keys arrive at its line edit.
    for (QLineEdit *edit : control->findChildren<QLineEdit *>())
        edit->installEventFilter(this);
}

bool KeysToFocus::eventFilter(QObject *, QEvent *event)
{
    // Only key presses are handled; every other event passes through.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Tab and Backtab pass on so that focus moves as usual.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    // Any other key moves the focus to the target and is swallowed, so the picker never receives
    // it; Return and Enter also run onEnter when it is set.
    m_target->setFocus(Qt::OtherFocusReason);
    if (m_onEnter && (key == Qt::Key_Return || key == Qt::Key_Enter))
        m_onEnter();
    return true;
}

QWidget *addFocusBox(QWidget *parent, int left, int top)
{
    // A frameless line edit named Text1, 75 by 75 twips.
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text1"));
    box->setFrame(false);
    placeTwips(box, left, top, 75, 75);
    return box;
}

namespace {

QPixmap ownHelpPicture(int size)
{
    // Draws a filled blue circle inset by one pixel, with a bold white question mark at two thirds
    // of the size; a size of 24 gives a 16-pixel font.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 90, 180));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(size * 2 / 3);
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return picture;
}

} // namespace

QLabel *addHelpPicture(QWidget *parent, int left, int top, int width, int height)
{
    QLabel *picture = addLabel(parent, "picHelp", left, top, width, height);
    // Uses the smaller side of the already placed label so that the square picture fits inside it.
    const int size = qMin(picture->width(), picture->height());
    const QIcon themed = QIcon::fromTheme(QStringLiteral("help-browser"));
    // Uses the theme's help-browser icon when the desktop provides one, and the drawn picture
    // otherwise.
    picture->setPixmap(themed.isNull() ? ownHelpPicture(size) : themed.pixmap(size, size));
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

} // namespace qiv::maintenance
