// The main window's working controls, switched together.
#include "shell/main_controls.h"

#include "shell/main_menu_state.h"

#include <QAction>
#include <QRegularExpression>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace qiv::mainMdl {
namespace {

// A control or menu item of that name: widgets and actions alike.
QList<QObject *> named(QWidget *window, const QString &name)
{
    // Widgets are collected first, then actions. findChildren searches all descendants, so nested
    // controls are found, and several objects sharing one name are all returned.
    QList<QObject *> found;
    for (QWidget *w : window->findChildren<QWidget *>(name))
        found.append(w);
    for (QAction *a : window->findChildren<QAction *>(name))
        found.append(a);
    return found;
}

QList<QWidget *> arrayElements(QWidget *window, const QString &arrayName)
{
    // For arrayName "cmdSeeAlso", this matches "cmdSeeAlso", "cmdSeeAlso_3" and "cmdSeeAlso(3)"
    // but not "cmdSeeAlsoX". The name is escaped so that its characters match literally.
    const QRegularExpression element(u"^%1(?:[_(]\\d+\\)?)?$"_s.arg(QRegularExpression::escape(arrayName)));
    return window->findChildren<QWidget *>(element);
}

void setEnabled(QObject *object, bool enabled)
{
    // An object that is neither a widget nor an action keeps its state.
    if (auto *w = qobject_cast<QWidget *>(object))
        w->setEnabled(enabled);
    else if (auto *a = qobject_cast<QAction *>(object))
        a->setEnabled(enabled);
}

// "Caption" is tried before "text". The first property that exists wins even when it is empty, and
// an object with neither yields an empty string.
QString captionOf(const QObject *control)
{
    for (const char *property : { "Caption", "text" }) {
        const QVariant value = control->property(property);
        if (value.isValid())
            return value.toString();
    }
    return {};
}

// A null window falls back to the main window; without one, nothing is touched. Controls named in
// the table are switched unconditionally. Array elements are all disabled, but re-enabled only
// when their caption is non-empty, so blank buttons stay off after an enable.
void switchControls(QWidget *window, bool enabled)
{
    if (!window)
        window = windows::mainWindow();
    if (!window)
        return;
    for (const QString &name : MainControlNames())
        for (QObject *control : named(window, name))
            setEnabled(control, enabled);
    for (const QString &array : MainControlArrays())
        for (QWidget *element : arrayElements(window, array))
            if (!enabled || !captionOf(element).isEmpty())
                element->setEnabled(enabled);
}

} // namespace

const QStringList &MainControlNames()
{
    // Built once on first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QStringList names = {
        // The system's own buttons.
        u"cmdBackCon"_s,
        u"cmdChain"_s,
        u"cmdCitation"_s,
        u"cmdCloseKeyword"_s,
        u"cmdDeep"_s,
        u"cmdInfo"_s,
        u"cmdNew"_s,
        u"cmdNextCon"_s,
        u"cmdOpen"_s,
        u"cmdOpenDat"_s,
        u"cmdPre"_s,
        u"cmdResultsDatabase"_s,
        u"cmdSearch"_s,
        u"cmdSubmit"_s,
        u"cmdSumm"_s,
        u"cmdViewConnection"_s,
        u"cmdWork"_s,
        // The second button control.
        u"cmdAddKeyword"_s,
        // Menu items.
        u"itmCatInDoc"_s,
        u"itmcCategory"_s,
        u"itmChain"_s,
        u"itmClose"_s,
        u"itmComp"_s,
        u"itmData"_s,
        u"itmDataInfo"_s,
        u"itmDisable"_s,
        u"itmDocCon"_s,
        u"itmDocuments"_s,
        u"itmEditKeywords"_s,
        u"itmExit"_s,
        u"itmExplore"_s,
        u"itmExport"_s,
        u"itmExportRTF"_s,
        u"itmExportTxt"_s,
        u"itmFrench"_s,
        u"itmGetList"_s,
        u"itmHelpEnglish"_s,
        u"itmHelpFile"_s,
        u"itmHelpHebrew"_s,
        u"itmHierarchical"_s,
        u"itmInfo"_s,
        u"itmNew"_s,
        u"itmNew2"_s,
        u"itmOpen"_s,
        u"itmOpenF"_s,
        u"itmOpenS"_s,
        u"itmpopCitate"_s,
        u"itmpopDefault"_s,
        u"itmpopExternalInfo"_s,
        u"itmpopInfo"_s,
        u"itmpopOpen"_s,
        u"itmpopSumm"_s,
        u"itmPre"_s,
        u"itmQuery"_s,
        u"itmRecover"_s,
        u"itmRes"_s,
        u"itmResearch"_s,
        u"itmSaveS"_s,
        u"itmSearchCat"_s,
        u"itmSearchEngine"_s,
        u"itmSubmit"_s,
        u"itmSubmitKeyword"_s,
        u"itmSumm"_s,
        u"itmSummArticle"_s,
        u"itmSummary"_s,
        u"itmTopicTree"_s,
        u"itmTranslation"_s,
        u"itmTree"_s,
        u"itmViewAll"_s,
        u"itmVisitUs"_s,
        // Lists and trees.
        u"ListView1"_s,
        u"TVArticle"_s,
        u"TreeView2"_s,
        u"cmbSort"_s,
        // Combo boxes.
        u"cmbSearch"_s,
        u"txtFirstWord"_s,
        u"txtSecondWord"_s,
    };
    return names;
}

const QStringList &MainControlArrays()
{
    static const QStringList arrays = { u"cmdCommonWord"_s, u"cmdSeeAlso"_s };
    return arrays;
}

// Each call simply sets the state; nothing is counted or nested.
void DisableMainControls(QWidget *mainWindow)
{
    switchControls(mainWindow, false);
}

void EnableMainControls(QWidget *mainWindow)
{
    switchControls(mainWindow, true);
}

} // namespace qiv::mainMdl
