// The pieces the maintenance windows are built from: controls placed in twips, id pickers, date pickers.
#pragma once

#include "maintenance/categories_sources.h"

#include <QDateTimeEdit>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QWidget;

namespace qiv {
class SkinButton;
class StyleButton;
} // namespace qiv

namespace qiv::maintenance {

// A window's drawing area of a fixed size, in twips.
void setClientTwips(QWidget *window, int width, int height);
void placeTwips(QWidget *control, int left, int top, int width, int height);

// Controls named and placed in twips.
QLabel *addLabel(QWidget *parent, const char *name, int left, int top, int width, int height);
StyleButton *addStyleButton(QWidget *parent, const char *name, int left, int top, int width, int height);
SkinButton *addSkinButton(QWidget *parent, const char *name, int left, int top, int width, int height);

// A button of the window's own kind set behind a box as its frame: 50 twips
// further left and up and 100 twips wider and higher than the box.
void frameBehind(QWidget *frame, const QWidget *box);

// A combo box of names with the hidden list box beside it that holds, entry
// by entry, each name's id as text; the chosen id is the hidden entry at the
// combo's selected index.
struct IdPicker {
    QComboBox *combo = nullptr;
    QListWidget *ids = nullptr;
    // The database the entries were listed from, as it was then (listFrom):
    // an id added to the picker must be of that database. Nothing before the
    // first listing.
    std::optional<DatabaseIdentity> listedFrom;

    void clear();
    void fill(const QList<IdName> &entries);
    // Empties the picker and lists the entries list() reads from the
    // database (ListCategories, ListSources), the identity taken first; or
    // lists none and gives why they cannot be read, for the window to say.
    Status listFrom(const QString &db, const std::function<Result<QList<IdName>>(const QString &)> &list);
    void append(const QString &name, double id);
    bool hasSelection() const;
    // The paired id read by the leading-number rule; 0 with no selection.
    double selectedId() const;
    // Selects the first entry of that name, or the entry paired with that
    // id; no selection when none has it.
    void selectName(const QString &name);
    void selectId(double id);
};

// Asks for a category name in the input box and adds it to the database
// and to the picker; an empty or cancelled answer adds nothing, and so does
// a database that has changed since the picker was listed.
void AddCategoryCommand(QWidget *window, const QString &db, IdPicker &picker);
IdPicker addIdPicker(
    QWidget *parent, const char *comboName, const char *idsName, int left, int top, int width, int height);

// The date picker: a date shown as the short date, the value kept with its
// time of day as a day number.
class DatePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);
    double value() const;
    void setValue(double dayNumber);
};
DatePicker *addDatePicker(QWidget *parent, const char *name, int left, int top, int width, int height);

// Makes the pickers take no typing: a key pressed in one of them moves the
// focus to the small text box instead (Tab still moves on). onEnter, when
// set, also runs for Enter.
class KeysToFocus : public QObject {
public:
    KeysToFocus(QWidget *focusTarget, std::function<void()> onEnter = {});
    void watch(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_target;
    std::function<void()> m_onEnter;
};

// The small text box that only takes the focus.
QWidget *addFocusBox(QWidget *parent, int left, int top);

// The help picture: the desktop's help icon, or a question mark of our own.
QLabel *addHelpPicture(QWidget *parent, int left, int top, int width, int height);

} // namespace qiv::maintenance
