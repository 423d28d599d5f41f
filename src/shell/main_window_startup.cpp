// How the main window comes up: the load step, each activation, the fade timer and the deferred start.
#include "shell/main_window.h"

#include "controls/screen_size.h"
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "controls/twips_geometry.h"
#include "database/app_state.h"
#include "database/category_tree_file.h"
#include "database/opened_database.h"
#include "database/pending_install.h"
#include "language/language_startup.h"
#include "platform/program_folders.h"
#include "platform/vb.h"
#include "shell/database_folders.h"
#include "shell/installed_files.h"
#include "shell/instance_lock.h"
#include "shell/message.h"
#include "shell/program_end.h"
#include "shell/sample_database.h"
#include "shell/screen_check.h"
#include "shell/settings_file.h"
#include "shell/splash_window.h"
#include "shell/window_registry.h"
#include "shell/word_lists.h"
#include "text_engine/string_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

bool namesExistingFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void growAround(QWidget *frame, const QWidget *framed, int margin)
{
    const QRect r = twipsRect(framed);
    setTwipsRect(frame, QRect(r.x() - margin, r.y() - margin, r.width() + 2 * margin, r.height() + 2 * margin));
}

} // namespace

void frmMain::setSplashProgress(const QString &text)
{
    if (frmSplash *splash = windows::find<frmSplash>())
        splash->lblProgress->setText(text);
    // The splash repaints its text; the main window is not shown yet, so
    // none of its own handlers can run meanwhile.
    QCoreApplication::processEvents();
}

void frmMain::placeFrameButtons()
{
    growAround(SkinButton2, ListView1, 50);
    growAround(SkinButton4, cmbShow, 25);
    growAround(SkinButton5, TVArticle, 50);
    growAround(SkinButton3, Frame1, 50);
    growAround(SkinButton1, lstKey, 50);
    growAround(txtBorder, cmbSearch, 50);
    growAround(txtBorder3, cmbSort, 50);
}

void frmMain::Form_Load()
{
    AppState &state = appState();
    state.UseMorphology = true;
    mainMdl::InitFixedTables(state);

    for (StyleButton *b : { cmdBackCon, cmdNextCon, cmdViewConnection, cmdSubmit, cmdWork })
        b->setEnabled(false);

    std::optional<language::LanguagePack> english = language::startLanguage(state);
    if (!english) {
        endProgram();
        return;
    }
    m_packs[language::Language::English] = std::move(*english);

    setTwipsTop(cmdCloseKeyword, twipsTop(lstPrivate));
    setTwipsHeight(cmdCloseKeyword, twipsHeight(lstPrivate));
    setSplashProgress(u"Loading Resources..."_s);
    if (program::ending())
        return;
    for (StyleButton *frame :
        { SkinButton1, SkinButton2, SkinButton3, SkinButton4, SkinButton5, txtBorder, txtBorder3 })
        frame->setEnabled(false);
    preloadFolderChooser();
    mnuitemPop->menuAction()->setVisible(false);
    itmGetList->setVisible(false);
    setSplashProgress(u"Loading Controls..."_s);
    if (program::ending())
        return;

    cmbShow->clear();
    cmbShow->addItems({ u"All"_s, u"Only Names"_s, u"Categorized"_s });
    cmbShow->setCurrentIndex(2);
    cmbShow_Click();
    TreeView2->setSortingEnabled(false);

    const QString home = folders::programFolder();
    folders::workFolder();
    dbfolders::makeStartFolders(home);
    installed::installMissingProgramFiles();

    state.FadeLevel = 0;
    applyFadeLevel(0);
    state.FadeOutArmed = true;

    m_instanceLock = std::make_unique<InstanceLock>();
    InstanceLock::Outcome locked = m_instanceLock->tryAcquire();
    if (locked == InstanceLock::Outcome::OtherHost) {
        // Whether a copy still runs there cannot be asked from here, and a
        // copy that crashed there would otherwise end every start in silence.
        QPointer<frmMain> self(this);
        const int answer = Message::ShowMessage(
            u"The lock file %1 says that Qiv is running on the computer \"%2\", which shares this program folder. "
            u"Two copies of Qiv on one folder may overwrite each other's settings and databases.\r\n\r\n"
            u"If Qiv is not running there any more, you can start anyway. Start anyway?"_s.arg(
                m_instanceLock->path(), m_instanceLock->otherHost()),
            26, 2, u"Qiv V3"_s, 0, 0, u"Lock File"_s, u"Qiv Is Running On Another Computer"_s);
        if (!self || program::ending())
            return;
        if (answer != 3) {
            endProgram();
            return;
        }
        locked = m_instanceLock->takeOver();
    }
    switch (locked) {
    case InstanceLock::Outcome::Held:
        break;
    case InstanceLock::Outcome::AnotherCopy:
        endProgram();
        return;
    case InstanceLock::Outcome::OtherHost: // answered above
    case InstanceLock::Outcome::Failed: {
        // Only a live copy ends this one: without the lock the program
        // runs, and the user knows why the one-copy rule does not hold.
        QPointer<frmMain> self(this);
        Message::ShowMessage(
            m_instanceLock->failure(), 4, 3, u"Qiv V3"_s, 0, 0, u"Lock File"_s, u"Lock File Cannot Be Written"_s);
        if (!self || program::ending())
            return;
        break;
    }
    }

    setTwipsTop(lblDoc, twipsTop(lblDoc) + 25);
    setTwipsHeight(lblDoc, twipsHeight(lblDoc) - 50);
    itmDisable_Click();
    setTwipsTop(lblDoc, twipsTop(lblDoc) + 50);
    setTwipsTop(cmbShow, twipsTop(lstKey) - 580);
    setTwipsTop(Label4, twipsTop(lstKey) - 350);
    placeFrameButtons();
    for (int i = 9; i <= 17; ++i)
        setTwipsTop(cmdSeeAlso[i], twipsTop(cmdSeeAlso[i]) + 50);
    setTwipsTop(Label4, twipsTop(Label4) + 100);

    fillSortBox(language::Language::English);
    for (StyleButton *b : cmdCommonWord) {
        b->setEnabled(false);
        b->setCaption(QString());
    }
    setTwipsTop(cmdSearch, twipsTop(cmbSearch) + twipsHeight(cmbSearch) / 2 - 50);

    state.BlackListWords += wordlists::LoadWordList(QString::fromUtf16(wordlists::kBlockList));
    state.AlertWords += wordlists::LoadWordList(QString::fromUtf16(wordlists::kAlertList));

    // Loaded with or without a file: the start values hold for a first run too.
    const settings::LoadResult loaded = settings::SettingsFile().load(state, program::commandLineArgument());
    if (!loaded.fileFound) {
        state.SchemeNumber = u"1"_s;
        itmEnglish_Click();
    } else if (loaded.languageLetterFound) {
        itmEnglish_Click();
    }

    CommonDialog1.InitDir = home;
    state.CategoryFilter = -1;
    state.SourceFilter = -1;
    if (state.DatabasesFolder.isEmpty())
        state.DatabasesFolder = home;
    state.AutoLoadKeywords = true;
    tmrFade->start();

    for (QWidget *view :
        { static_cast<QWidget *>(lstNames), static_cast<QWidget *>(TreeView2), static_cast<QWidget *>(lstPrivate) })
        setTwipsRect(view, twipsRect(lstKey));

    // A database whose .dta a killed install left out of its place is opened
    // as the chooser opens one: the install is finished, or the user is told
    // why it cannot be; the database is never dropped unsaid.
    if (!namesExistingFile(state.LoadedDatabasePath)
        && dbfiles::installPending(state.LoadedDatabasePath).valueOr(true)) {
        QPointer<frmMain> self(this);
        if (const Status readable = OpenedDatabase(state.LoadedDatabasePath).status(); !readable) {
            Message::ShowMessage(
                readable.message(), 4, 3, QString(), 0, 0, u"Qiv V3"_s, u"Database Error"_s, 0, 0, -1, -1);
            if (!self || program::ending())
                return;
        }
    }
    if (namesExistingFile(state.LoadedDatabasePath)) {
        const Result<QStringList> tree = category_tree::readLines(state.LoadedDatabasePath);
        if (!tree) {
            // Only a missing tree goes unsaid; one that cannot be read is said.
            if (tree.status().code() != Status::Code::NotFound)
                Message::ShowMessage(
                    tree.status().message(), 4, 3, QString(), 0, 0, u"Database Error"_s, u"Database Error"_s);
            return;
        }
        LoadCategoryTree(tree.value());
    }
    state.ResultsListSize = twipsWidth(ListView1);
    if (settings::commandLineNamesDatabase(program::commandLineArgument()))
        state.LastSearchText.clear();
    state.DatabasesFolder = home + u"/Databases/"_s;
}

void frmMain::Form_Activate()
{
    if (program::ending() || m_inActivation)
        return;
    // The message box below activates the window again when it closes.
    m_inActivation = true;
    qint32 width = 0;
    QString height;
    modResize::GetScreenResolution(width, height);
    if (!screen::screenSizeAccepted(width, height.toInt())) {
        showResolutionMessage();
        m_inActivation = false;
        endProgram();
        return;
    }
    m_inActivation = false;

    const bool countsAsVisible = !m_activationFromShow;
    m_activationFromShow = false;
    AppState &state = appState();
    if (countsAsVisible || !state.UseMode.isEmpty())
        state.UseMode = u"A"_s;
    else
        ShowUseMode();
}

void frmMain::applyFadeLevel(int level)
{
    // Where the platform cannot fade a window the timer still paces the start and the end.
    static const bool platformFades = QGuiApplication::platformName() == u"xcb"
        || QGuiApplication::platformName() == u"windows" || QGuiApplication::platformName() == u"cocoa";
    if (platformFades)
        setWindowOpacity(qBound(0, level, 255) / 255.0);
}

void frmMain::tmrFade_Timer()
{
    if (program::ending())
        return;
    AppState &state = appState();
    const bool fadingOut = state.FadeRunning;
    const auto outside = [](int level) { return level < 0 || level > 255; };
    bool ended = outside(state.FadeLevel);
    if (!ended) {
        applyFadeLevel(state.FadeLevel);
        state.FadeLevel += fadingOut ? -15 : 60;
        ended = outside(state.FadeLevel);
        if (!ended)
            applyFadeLevel(state.FadeLevel);
    }
    if (!ended)
        return;
    tmrFade->stop();
    if (fadingOut) {
        if (isVisible())
            endProgram();
        return;
    }
    applyFadeLevel(255);
    // Shown as the active window, as every showing of the main window is: the
    // activation it brings is what keeps the window hidden behind the mode
    // chooser while no mode is chosen.
    windows::raise(this);
    Timer2->start();
}

void frmMain::Timer2_Timer()
{
    // Stopped first: a search below lets events run, and the start must not run twice.
    Timer2->stop();
    if (program::ending())
        return;
    AppState &state = appState();
    const auto schemes = std::array { &frmMain::itmScheme1_Click, &frmMain::itmScheme2_Click,
        &frmMain::itmScheme3_Click, &frmMain::itmScheme4_Click, &frmMain::itmScheme5_Click, &frmMain::itmScheme6_Click,
        &frmMain::itmScheme7_Click, &frmMain::itmScheme8_Click, &frmMain::itmScheme9_Click };
    const double scheme = vb::Val(state.SchemeNumber);
    for (int n = 1; n <= 9; ++n)
        if (scheme == n)
            (this->*schemes[n - 1])();

    if (!namesExistingFile(state.LoadedDatabasePath)) {
        state.LoadedDatabasePath.clear();
    } else {
        const QString caption = u"Qiv V3 - ["_s + mdlStrings::GetFileName(state.LoadedDatabasePath) + u"]"_s;
        setWindowTitle(caption);
        // The fill lets events run: the window may be closed meanwhile.
        const QPointer<frmMain> alive(this);
        if (state.AutoLoadKeywords)
            GetKeywords();
        if (!alive)
            return;
        setWindowTitle(caption);
        if (sample::isSampleDatabase(state.LoadedDatabasePath))
            (void)sample::fixSamplePaths(state.LoadedDatabasePath, folders::programFolder());
        for (StyleButton *b : { cmdOpen, cmdDeep, cmdSearch, cmdChain, cmdSubmit, cmdResultsDatabase, cmdSumm,
                 cmdViewConnection, cmdWork, cmdCitation, cmdInfo })
            b->setEnabled(true);
        cmdAddKeyword->setEnabled(true);
        for (QAction *item : { itmTopicTree, itmHierarchical, itmDocCon, itmResearch, itmSubmit, itmChain, itmMassive,
                 itmGetList, itmcCategory, itmClose, itmTree, itmQuery, itmDataInfo, itmViewAll })
            item->setEnabled(true);
        itmData->menuAction()->setEnabled(true);
    }
    if (!state.LastSearchText.isEmpty() && !state.LoadedDatabasePath.isEmpty()) {
        cmbSearch->setEditText(state.LastSearchText);
        searchOnceModeChosen();
    }
}

} // namespace qiv
