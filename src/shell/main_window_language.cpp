// The interface-language commands: a pack's texts on the main window's captions and in the interface-text table.
#include "shell/main_window.h"

#include "database/app_state.h"
#include "controls/mod_balloon.h"
#include "language/apply_pack.h"
#include "shell/form_load.h"
#include "shell/main_images.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using qiv::language::Language;

namespace qiv {

namespace {

// Where entry k of a pack goes on the main window: a control's caption (with
// the blanks or colon the window adds), or a results-list column header.
struct MainText {
    int entry;
    const char16_t *control;
    const char16_t *before = u"";
    const char16_t *after = u"";
    int header = 0; // 1 to 4: the results list's column, counted from the left
};

// Entries 6, 17 and 24 show nowhere: the closing steps write Label3,
// cmdOpenDat and itmDocuments from other entries.
constexpr MainText kMainTexts[] = {
    { 0, u"lbl2" },
    { 1, u"Label1", u"", u":" },
    { 2, u"Label5", u"", u":" },
    { 3, u"Label4" },
    { 4, u"lblFirstWord" },
    { 5, u"lblSecond" },
    { 7, u"cmdAddKeyword" },
    { 8, u"cmdChain" },
    { 9, u"cmdNew", u"    " },
    { 10, u"cmdOpen", u"    " },
    { 11, u"cmdPre", u"    " },
    { 12, u"cmdSearch", u"    " },
    { 13, u"cmdSubmit", u" " },
    { 14, u"cmdSumm" },
    { 15, u"cmdViewConnection" },
    { 16, u"cmdWork" },
    { 18, u"cmdBackCon" },
    { 19, u"cmdNextCon" },
    { 20, u"cmdInfo", u"  " },
    { 21, u"cmdDeep", u"      " },
    { 22, u"cmdCitation" },
    { 23, u"cmdOpenDat", u"     " },
    { 25, u"itmDisable" },
    { 27, u"itmcCategory" },
    { 28, u"itmQuery" },
    { 29, u"itmGetList" },
    { 30, u"itmTree" },
    { 31, u"itmDocCon" },
    { 32, u"itmMassive" },
    { 33, u"itmEditKeywords" },
    { 34, u"itmDocuments" },
    { 35, u"itmClose" },
    { 36, u"itmData" },
    { 37, u"itmDataInfo" },
    { 38, u"itmEnglish" },
    { 39, u"itmExit" },
    { 42, u"itmNew2" },
    { 43, u"itmOpen" },
    { 44, u"itmOpenF" },
    { 46, u"itmPre" },
    { 48, u"itmScheme1" },
    { 49, u"itmScheme2" },
    { 50, u"itmScheme3" },
    { 51, u"itmScheme4" },
    { 52, u"itmScheme5" },
    { 53, u"itmScheme6" },
    { 54, u"itmScheme7" },
    { 55, u"itmScheme8" },
    { 56, u"itmScheme9" },
    { 57, u"itmSubmit" },
    { 58, u"itmSubmitKeyword" },
    { 59, u"itmSumm" },
    { 60, u"itmViewAll" },
    { 61, u"mnuTools" },
    { 62, u"mnuDoc" },
    { 63, u"mnuKeywords" },
    { 64, u"mnuLanguage" },
    { 65, u"mnuSchemes" },
    { 66, u"mnuSuggestions" },
    { 67, u"mnuFile" },
    { 68, u"itmSummary" },
    { 69, u"itmChain" },
    { 70, u"Frame1" },
    { 71, u"ListView1", u"", u"", 1 },
    { 72, u"ListView1", u"", u"", 2 },
    { 73, u"ListView1", u"", u"", 3 },
    { 74, u"ListView1", u"", u"", 4 },
    // Later entries that are main-window captions, not interface texts.
    { 230, u"itmExplore" },
    { 231, u"itmRecover" },
    { 309, u"itmSearchCat" },
};

// Menu captions the closing steps set from the interface texts just stored.
struct ClosingText {
    const char16_t *control;
    int text;
    const char16_t *after = u"";
};

constexpr ClosingText kClosingTexts[] = {
    { u"Label2", 300, u":" },
    { u"cmdResultsDatabase", 306 },
    { u"itmSearchEngine", 307 },
    { u"itmHierarchical", 308 },
    { u"itmNew", 297 },
    { u"itmComp", 298 },
    { u"itmResearch", 328 },
    { u"itmTranslation", 236 },
    { u"itmTopicTree", 204 },
    { u"itmRes", 251 },
    { u"Label3", 202 },
};

// Writes the caption of a control of the window by its name. A menu is a
// window of its own, so its title is set here rather than its window title.
void setCaption(QObject *window, const QString &name, const QString &text)
{
    if (auto *menu = window->findChild<QMenu *>(name)) {
        menu->setTitle(text);
        return;
    }
    formLoad::setCaption(window->findChild<QObject *>(name), text);
}

} // namespace

std::optional<language::LanguagePack> frmMain::languagePack(Language language) const
{
    const auto it = m_packs.find(language);
    if (it == m_packs.end())
        return std::nullopt;
    return it->second;
}

QAction *frmMain::languageItem(Language language) const
{
    switch (language) {
    case Language::English:
        return itmEnglish;
    case Language::Spanish:
        return itmDutch;
    case Language::French:
        return itmFrench;
    case Language::Hebrew:
        return itmHebrew;
    case Language::Italian:
        return itmItalian;
    }
    return nullptr;
}

void frmMain::itmEnglish_Click()
{
    runLanguageCommand(Language::English);
}

void frmMain::itmHebrew_Click()
{
    runLanguageCommand(Language::Hebrew);
}

void frmMain::itmFrench_Click()
{
    runLanguageCommand(Language::French);
}

void frmMain::itmDutch_Click()
{
    runLanguageCommand(Language::Spanish);
}

void frmMain::itmItalian_Click()
{
    runLanguageCommand(Language::Italian);
}

void frmMain::runLanguageCommand(Language language)
{
    // The mark comes first, so that a command without a pack still leaves it.
    for (Language each :
        { Language::English, Language::French, Language::Hebrew, Language::Spanish, Language::Italian })
        languageItem(each)->setChecked(each == language);
    // Only complete packs are kept, so a pack here is applied whole, closing steps included.
    const auto pack = m_packs.find(language);
    if (pack == m_packs.end())
        return;
    applyMainWindowTexts(pack->second);
    language::applyToState(pack->second, appState());
    applyClosingTexts(language);
}

void frmMain::applyMainWindowTexts(const language::LanguagePack &pack)
{
    for (const MainText &t : kMainTexts) {
        if (t.entry >= pack.entries.size())
            continue;
        const QString text = QString::fromUtf16(t.before) + pack.entries.at(t.entry) + QString::fromUtf16(t.after);
        if (t.header > 0)
            ListView1->headerItem()->setText(t.header - 1, text);
        else
            setCaption(this, QString::fromUtf16(t.control), text);
    }
}

void frmMain::applyClosingTexts(Language language)
{
    const QStringList &texts = appState().InterfaceText;
    const auto text = [&texts](int k) { return k < texts.size() ? texts.at(k) : QString(); };
    for (const ClosingText &t : kClosingTexts)
        setCaption(this, QString::fromUtf16(t.control), text(t.text) + QString::fromUtf16(t.after));
    renewBalloonTips();
    itmHelpFile->setTitle(text(329));
    mnuHelp->setTitle(text(329));
    fillSortBox(language);
    cmbShow->clear();
    cmbShow->addItems({ text(200), text(197), text(199) });
    cmbShow->setCurrentIndex(2);
    // The view shown and the panel's heading (Label4, given entry 3 above)
    // follow the box's choice; a closed panel takes it up when it opens.
    if (cmbShow->isVisibleTo(this))
        cmbShow_Click();
    itmCatInDoc->setText(text(202));
    mnuAbout->setText(text(227));
}

void frmMain::renewBalloonTips()
{
    QWidget *const controls[] = { cmbShow, ListView1, TVArticle, lstPrivate, TreeView2 };
    for (QWidget *control : controls)
        modBalloon::RemoveBalloonTip(modBalloon::BalloonTipOf(control));
    AppState &state = appState();
    if (!state.ShowToolTips)
        return;
    for (int i = 0; i < 5; ++i) {
        // The title keeps no "&", in the table too, until a language command stores it again.
        QString &title = state.InterfaceText[371 + i];
        title.remove(u'&');
        modBalloon::ShowBalloonTip(
            controls[i], state.InterfaceText[358 + i], modBalloon::kBalloonStyle, false, title, 1);
    }
}

void frmMain::fillSortBox(Language language)
{
    // Only the Hebrew pack's own words go into the box; every other language
    // keeps the English words.
    const bool fromPack = language == Language::Hebrew;
    const QStringList &texts = appState().InterfaceText;
    struct Choice {
        const char16_t *english;
        int entry;
        QIcon icon;
    };
    const Choice choices[] = {
        { u"Relevance", 196, mainimages::ImageList1(4) },
        { u"Category", 81, mainimages::ImageList1(u"category"_s) },
        { u"Source", 80, mainimages::ImageList1(8) },
        { u"Size", 195, mainimages::ImageList1(u"size"_s) },
        { u"Date", 83, mainimages::ImageList1(u"date"_s) },
        { u"Name", 88, mainimages::ImageList1(u"name"_s) },
    };
    cmbSort->clear();
    for (const Choice &c : choices)
        cmbSort->addItem(c.icon, fromPack ? texts.value(c.entry) : QString::fromUtf16(c.english));
    cmbSort->setCurrentIndex(0);
}

} // namespace qiv
