// The folder chooser's tree: built once, one level ahead of what the user opened, and new folders made in it.
#include "building/frm_choose.h"

#include "building/choose_folder.h"
#include "building/folder_places.h"
#include "building/window_parts.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/dialog_wait.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "shell/program_end.h"
#include "summaries/toolbar_icons.h"
#include "text_engine/string_helpers.h"

#include <QCloseEvent>
#include <QDir>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kFixedImageRole = Qt::UserRole + 3;
// Why the node's folder could not be listed whole when last asked; "" when it was.
constexpr int kUnlistedRole = Qt::UserRole + 4;

// imgMain: the tree's pictures by key, from the icon theme or drawn.
QIcon treeImage(const QString &key)
{
    static const QHash<QString, std::pair<QString, QChar>> pictures {
        { u"mycomputer"_s, { u"computer"_s, u'C' } },
        { u"removabledrive"_s, { u"drive-removable-media"_s, u'R' } },
        { u"mydocs"_s, { u"folder-documents"_s, u'D' } },
        { u"cdrom"_s, { u"drive-optical"_s, u'O' } },
        { u"closedfolder"_s, { u"folder"_s, u'F' } },
        { u"desktop"_s, { u"user-desktop"_s, u'W' } },
        { u"openfolder"_s, { u"folder-open"_s, u'F' } },
        { u"unknowndrive"_s, { u"drive-harddisk"_s, u'?' } },
        { u"floppydrive"_s, { u"media-floppy"_s, u'A' } },
        { u"netdrive"_s, { u"folder-remote"_s, u'N' } },
        { u"harddrive"_s, { u"drive-harddisk"_s, u'H' } },
    };
    const auto it = pictures.constFind(key);
    return it == pictures.cend() ? QIcon() : summaries::toolbarIcon(it->first, it->second);
}

struct VolumeLook {
    QString image;
    QString label; // shown when the volume has no name or is not ready
};

VolumeLook lookOf(const building::Volume &volume)
{
    using Kind = building::Volume::Kind;
    switch (volume.kind) {
    case Kind::Optical:
        return { u"cdrom"_s, u"CD-ROM Drive"_s };
    case Kind::Fixed:
        return { u"harddrive"_s, u"Hard Drive"_s };
    case Kind::Network:
        return { u"netdrive"_s, u"Network Drive"_s };
    case Kind::Removable:
        return { u"removabledrive"_s, u"Removable Drive"_s };
    case Kind::Other:
        break;
    }
    return { u"unknowndrive"_s, u"Unknown"_s };
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// A folder that could not be listed may hold sub-folders: it keeps its
// arrow, so that it is never taken for one without, and the user can open
// it to learn why and to try again.
void markListing(QTreeWidgetItem *node, const building::SubFolders &listing)
{
    node->setData(0, kUnlistedRole, listing.failure);
    node->setChildIndicatorPolicy(listing.failure.isEmpty() ? QTreeWidgetItem::DontShowIndicatorWhenChildless
                                                            : QTreeWidgetItem::ShowIndicator);
}

void tellUnlisted(const QString &folder, const building::SubFolders &listing)
{
    const QString named = folder.size() > 1 && folder.endsWith(u'/') ? folder.chopped(1) : folder;
    const QString text = listing.inPart
        ? u"This folder could be listed only in part, so it may hold more folders than are shown:\r\n"_s
        : u"This folder could not be listed, so the folders it holds cannot be shown:\r\n"_s;
    Message::ShowMessage(text + named + u": "_s + listing.failure, 4, 3, QString(), 0, 0, u"Folders"_s,
        listing.inPart ? u"Folder Listed In Part"_s : u"Folder Not Listed"_s);
}

} // namespace

frmChoose::frmChoose(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"frmChoose"_s);
    setWindowTitle(u"Choose Directory Below:"_s);
    setFixedSize(twipsToPixelsSize(5400, 5640));
    tvFolders = makeControl<QTreeWidget>(this, u"tvFolders"_s, 120, 120, 5160, 4620);
    tvFolders->setHeaderHidden(true);
    cmdMakeDir = makeCaptionButton(this, u"cmdMakeDir"_s, u"    Make Directory"_s, 120, 4920, 1920);
    cmdMakeDir->setCaptionAlign(2);
    cmdMakeDir->setIcon(summaries::toolbarIcon(u"folder-new"_s, u'+'));
    cmdOK = makeCaptionButton(this, u"cmdOK"_s, u"OK"_s, 2700, 4920, 1230);
    cmdCancel = makeCaptionButton(this, u"cmdCancel"_s, u"Cancel"_s, 4050, 4920, 1230);
    connect(tvFolders, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) { tvFolders_Expand(node); });
    connect(cmdOK, &StyleButton::Click, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &StyleButton::Click, this, [this] { cmdCancel_Click(); });
    connect(cmdMakeDir, &StyleButton::Click, this, [this] { cmdMakeDir_Click(); });
}

QTreeWidgetItem *frmChoose::child(QTreeWidgetItem *parent, const QString &key) const
{
    const int count = parent ? parent->childCount() : tvFolders->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *node = parent ? parent->child(i) : tvFolders->topLevelItem(i);
        if (node->data(0, kKeyRole).toString() == key)
            return node;
    }
    return nullptr;
}

QTreeWidgetItem *frmChoose::addNode(
    QTreeWidgetItem *parent, const QString &key, const QString &text, const QString &image, const QString &folder)
{
    // A key met again below the same parent (a folder opened twice) is not
    // added again; the same folder may still show below two parents (the
    // documents folder below the desktop and below its volume).
    if (child(parent, key))
        return nullptr;
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvFolders);
    node->setText(0, text);
    node->setData(0, kKeyRole, key);
    node->setData(0, kFolderRole, folder);
    node->setData(0, kImageRole, image);
    node->setIcon(0, treeImage(image));
    return node;
}

void frmChoose::addSubFolders(QTreeWidgetItem *node, const QString &folder)
{
    const building::SubFolders listing = building::subFolders(folder);
    for (const building::SubFolder &sub : listing.folders)
        addNode(node, sub.path, sub.name, u"closedfolder"_s, sub.path);
    markListing(node, listing);
}

void frmChoose::Form_Load()
{
    tvFolders->clear();
    const building::FolderPlaces places = building::folderPlaces()();
    QTreeWidgetItem *desktop
        = addNode(nullptr, places.desktop, mdlStrings::GetFileName(places.desktop), u"desktop"_s, places.desktop);
    QTreeWidgetItem *computer = addNode(desktop, u"ComputerMain"_s, u"My Computer"_s, u"mycomputer"_s, QString());
    QTreeWidgetItem *documents
        = addNode(desktop, places.documents, mdlStrings::GetFileName(places.documents), u"mydocs"_s, places.documents);
    if (documents)
        addSubFolders(documents, places.documents);
    for (const building::Volume &volume : places.volumes) {
        const VolumeLook look = lookOf(volume);
        const QString label = volume.ready && !volume.label.isEmpty() ? volume.label : look.label;
        QTreeWidgetItem *drive
            = addNode(computer, volume.root, label + u" ("_s + volume.root + u')', look.image, volume.root);
        if (drive && volume.ready)
            addSubFolders(drive, volume.root);
    }
    if (desktop) {
        // Opened here, not by the user: a folder it cannot list is told of
        // when the user opens it.
        const QScopedValueRollback loading(m_loading, true);
        desktop->setExpanded(true);
    }
}

void frmChoose::Form_Activate()
{
    const QStringList &text = appState().InterfaceText;
    cmdMakeDir->setCaption(u"    "_s + text.value(260));
    cmdOK->setCaption(text.value(76));
    cmdCancel->setCaption(text.value(91));
}

void frmChoose::showEvent(QShowEvent *event)
{
    Form_Activate();
    QWidget::showEvent(event);
}

void frmChoose::tvFolders_Expand(QTreeWidgetItem *node)
{
    if (!node)
        return;
    if (imageKey(node) == u"closedfolder" && !node->data(0, kFixedImageRole).toBool()) {
        node->setData(0, kImageRole, u"openfolder"_s);
        node->setIcon(0, treeImage(u"openfolder"_s));
    }
    const QString folder = node->data(0, kFolderRole).toString();
    if (folder.isEmpty())
        return;
    // A folder that could not be listed before shows what it holds now; one
    // listed before keeps the folders it showed.
    const bool unlisted = !node->data(0, kUnlistedRole).toString().isEmpty();
    const building::SubFolders listing = building::subFolders(folder);
    markListing(node, listing);
    for (const building::SubFolder &sub : listing.folders) {
        QTreeWidgetItem *shown = child(node, sub.path);
        if (!shown && unlisted)
            shown = addNode(node, sub.path, sub.name, u"closedfolder"_s, sub.path);
        if (shown)
            addSubFolders(shown, sub.path);
    }
    if (listing.failure.isEmpty())
        return;
    // Opened onto nothing it stays closed, its arrow there to try again.
    if (node->childCount() == 0)
        node->setExpanded(false);
    if (!m_loading)
        tellUnlisted(folder, listing);
}

QString frmChoose::nodePath(const QTreeWidgetItem *node)
{
    if (!node)
        return QString();
    const QString folder = node->data(0, kFolderRole).toString();
    return folder.isEmpty() ? QString() : withSlash(folder);
}

QString frmChoose::imageKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kImageRole).toString() : QString();
}

void frmChoose::cmdOK_Click()
{
    AppState &state = appState();
    state.ChooseFolderDone = true;
    state.ChooseFolderCancelled = false;
    hide();
}

void frmChoose::cmdCancel_Click()
{
    AppState &state = appState();
    state.ChooseFolderCancelled = true;
    state.ChooseFolderDone = true;
    hide();
}

void frmChoose::keyPressEvent(QKeyEvent *event)
{
    // Escape answers as the cancel button does, as in every dialog of the desktop.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmChoose::closeEvent(QCloseEvent *event)
{
    AppState &state = appState();
    if (state.ChooseFolderDone || program::ending()) {
        QWidget::closeEvent(event);
        return;
    }
    // Closed by its frame: the choice is cancelled, and the tree is kept
    // for the next choice. Hidden only after the registry has seen the
    // refused close, which it would otherwise take for an unload.
    event->ignore();
    state.ChooseFolderDone = true;
    state.ChooseFolderCancelled = true;
    QMetaObject::invokeMethod(
        this, [this] { hide(); }, Qt::QueuedConnection);
}

void frmChoose::cmdMakeDir_Click()
{
    QPointer<frmChoose> self(this);
    const std::optional<QString> name
        = building::platformDialogs().inputText(this, u"Enter directory name below:"_s, QString());
    if (!name || name->isEmpty() || !self)
        return;
    QTreeWidgetItem *selected = tvFolders->currentItem();
    const QString parent = nodePath(selected);
    const QString path = parent + *name;
    QTreeWidgetItem *made = nullptr;
    const bool plainName = !name->contains(u'/') && *name != u"." && *name != u"..";
    if (selected && !parent.isEmpty() && plainName && QDir().mkdir(path))
        made = addNode(selected, u"Temp "_s + path, *name, u"closedfolder"_s, path);
    if (!made) {
        Message::ShowMessage(u"Directory already exists!"_s, 7, 3);
        return;
    }
    made->setData(0, kFixedImageRole, true);
    tvFolders->scrollToItem(made);
    tvFolders->setCurrentItem(made);
}

namespace mdlChooseFolder {

QString ChooseFolder()
{
    AppState &state = appState();
    state.ChooseFolderDone = false;
    state.ChooseFolderCancelled = false;
    QPointer<frmChoose> chooser = windows::load<frmChoose>();
    if (!chooser)
        return QString();
    chooser->setWindowModality(Qt::ApplicationModal);
    // It has no owner window: the wizard and the submit window may be
    // topmost, and a modal chooser hidden behind them would leave the user
    // with nothing to answer.
    windows::makeTopmost(chooser);
    windows::raise(chooser);
    windows::waitUntil([] { return appState().ChooseFolderDone; }, chooser);
    if (!chooser || !state.ChooseFolderDone || state.ChooseFolderCancelled)
        return QString();
    return frmChoose::nodePath(chooser->tvFolders->currentItem());
}

} // namespace mdlChooseFolder
} // namespace qiv
