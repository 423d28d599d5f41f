// The main window of the expert mode: its controls, menus, timers and every handler the other windows call.
#pragma once

#include "language/language_pack.h"
#include "shell/common_dialog.h"
#include "shell/settings_file.h"

#include <QMainWindow>

#include <array>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QTextEdit;
class QTimer;
class QTreeWidget;

namespace qiv {

class BlockProgressBar;
class InstanceLock;
class SkinButton;
class StyleButton;

// Controls are public members named as the old window named them (and
// carrying those names as object names), so that the windows and commands
// of every subsystem reach them as they always did. Handlers are public
// members too; each subsystem defines its own in its own folder (the ones
// not built yet are empty, in main_window_pending.cpp).
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // --- Labels, frame, status line ---------------------------------------
    QLabel *lbl2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lblFirstWord = nullptr;
    QLabel *lblSecond = nullptr;
    QGroupBox *Frame1 = nullptr;
    QTextEdit *lblDoc = nullptr;

    // --- The system's own buttons ------------------------------------------
    StyleButton *cmdNew = nullptr;
    StyleButton *cmdOpenDat = nullptr;
    StyleButton *cmdSubmit = nullptr;
    StyleButton *cmdPre = nullptr;
    StyleButton *cmdWork = nullptr;
    StyleButton *cmdInfo = nullptr;
    StyleButton *cmdSearch = nullptr;
    StyleButton *cmdDeep = nullptr;
    StyleButton *cmdOpen = nullptr;
    StyleButton *cmdSumm = nullptr;
    StyleButton *cmdCitation = nullptr;
    StyleButton *cmdChain = nullptr;
    StyleButton *cmdResultsDatabase = nullptr;
    StyleButton *cmdViewConnection = nullptr;
    StyleButton *cmdBackCon = nullptr;
    StyleButton *cmdNextCon = nullptr;
    StyleButton *cmdCloseKeyword = nullptr;
    std::array<StyleButton *, 18> cmdSeeAlso {};
    std::array<StyleButton *, 10> cmdCommonWord {};
    // Frames drawn around other controls; disabled so that they take no clicks.
    StyleButton *SkinButton1 = nullptr;
    StyleButton *SkinButton2 = nullptr;
    StyleButton *SkinButton3 = nullptr;
    StyleButton *SkinButton4 = nullptr;
    StyleButton *SkinButton5 = nullptr;
    StyleButton *txtBorder = nullptr;
    StyleButton *txtBorder3 = nullptr;
    SkinButton *cmdAddKeyword = nullptr;
    // The deep search's progress; hidden until a deep search runs.
    BlockProgressBar *pgDeep = nullptr;

    // --- Boxes, lists and trees --------------------------------------------
    QComboBox *cmbSearch = nullptr;
    QComboBox *cmbSort = nullptr;
    QComboBox *cmbShow = nullptr;
    QComboBox *txtFirstWord = nullptr;
    QComboBox *txtSecondWord = nullptr;
    QListWidget *lstKey = nullptr;
    QListWidget *lstNames = nullptr;
    QTreeWidget *TreeView2 = nullptr;
    QTreeWidget *lstPrivate = nullptr;
    QTreeWidget *TVArticle = nullptr;
    QTreeWidget *ListView1 = nullptr;
    // The shared file and font dialog settings other windows use.
    CommonDialog CommonDialog1;

    // --- Timers ------------------------------------------------------------
    QTimer *tmrFade = nullptr; // 1 ms: fade-in after the load, fade-out at exit
    QTimer *Timer1 = nullptr; // 900 ms: hover hint
    QTimer *Timer2 = nullptr; // 100 ms, once: the deferred start

    // --- Menus (in menu-bar order) and their items -------------------------
    QMenu *mnuFile = nullptr;
    QAction *itmVisitUs = nullptr;
    QAction *itmOpenS = nullptr;
    QAction *itmSaveS = nullptr;
    QMenu *itmExport = nullptr;
    QAction *itmExportTxt = nullptr;
    QAction *itmExportRTF = nullptr;
    QAction *itmExit = nullptr;
    QMenu *itmData = nullptr;
    QMenu *itmNew2 = nullptr;
    QAction *itmNew = nullptr;
    QAction *itmComp = nullptr;
    QAction *itmOpen = nullptr;
    QAction *itmClose = nullptr;
    QAction *itmRecover = nullptr;
    QAction *itmDataInfo = nullptr;
    QAction *itmcCategory = nullptr;
    QMenu *mnuDoc = nullptr;
    QAction *itmRes = nullptr;
    QAction *itmViewAll = nullptr;
    QAction *itmSubmit = nullptr;
    QAction *itmCatInDoc = nullptr;
    QAction *itmGetList = nullptr;
    QAction *itmDocuments = nullptr;
    QMenu *mnuKeywords = nullptr;
    QAction *itmSubmitKeyword = nullptr;
    QAction *itmEditKeywords = nullptr;
    QMenu *mnuTools = nullptr;
    QAction *itmResearch = nullptr;
    QAction *itmSearchEngine = nullptr;
    QAction *itmExplore = nullptr;
    QAction *itmVoice = nullptr;
    QAction *itmHierarchical = nullptr;
    QAction *itmTree = nullptr;
    QAction *itmTopicTree = nullptr;
    QAction *itmReport = nullptr;
    QAction *itmTranslation = nullptr;
    QAction *itmDocCon = nullptr;
    QAction *itmMassive = nullptr;
    QAction *itmQuery = nullptr;
    QAction *itmSummary = nullptr;
    QAction *itmPre = nullptr;
    QMenu *mnuPopup = nullptr;
    QAction *itmOpenF = nullptr;
    QAction *itmSumm = nullptr;
    QAction *itmChain = nullptr;
    QAction *itmInfo = nullptr;
    QMenu *mnuSuggestions = nullptr;
    std::array<QAction *, 6> itmSug {}; // elements 1 to 5
    QMenu *mnuSchemes = nullptr;
    QAction *itmScheme1 = nullptr;
    QAction *itmScheme2 = nullptr;
    QAction *itmScheme3 = nullptr;
    QAction *itmScheme4 = nullptr;
    QAction *itmScheme5 = nullptr;
    QAction *itmScheme6 = nullptr;
    QAction *itmScheme7 = nullptr;
    QAction *itmScheme8 = nullptr;
    QAction *itmScheme9 = nullptr;
    QAction *itmDisable = nullptr;
    QMenu *mnuLanguage = nullptr;
    QAction *itmEnglish = nullptr;
    QAction *itmHebrew = nullptr;
    QAction *itmFrench = nullptr;
    QAction *itmDutch = nullptr;
    QAction *itmItalian = nullptr;
    QMenu *mnucat = nullptr;
    QAction *itmSearchCat = nullptr;
    QMenu *mnuArticle = nullptr;
    QAction *itmSummArticle = nullptr;
    QMenu *mnuHelp = nullptr;
    QMenu *itmHelpFile = nullptr;
    QAction *itmHelpEnglish = nullptr;
    QAction *itmHelpHebrew = nullptr;
    QAction *mnuAbout = nullptr;
    QMenu *mnuitemPop = nullptr;
    QAction *itmpopOpen = nullptr;
    QAction *itmpopSumm = nullptr;
    QAction *itmpopCitate = nullptr;
    QAction *itmpopInfo = nullptr;
    QAction *itmpopDefault = nullptr;
    QAction *itmpopExternalInfo = nullptr;

    // itmScheme1 to itmScheme9, in order.
    std::array<QAction *, 9> schemeItems() const;

    // --- Start-up (main_window_startup.cpp) --------------------------------
    void Form_Load();
    void Form_Activate();
    void tmrFade_Timer();
    void Timer2_Timer();

    // --- Shutdown (main_window_shutdown.cpp) -------------------------------
    void Form_QueryUnload(bool &cancel);
    void Form_Unload();
    void CloseWindow();
    void itmExit_Click();
    // The normal exit's saving without its question or fade (empty database
    // folders removed, settings written, "Application Ended." logged, the
    // work folder removed), for a system shutdown that will end the program
    // (main_window_system_exit.cpp).
    void SaveForSystemExit();

    // --- Interface language (main_window_language.cpp) ---------------------
    void itmEnglish_Click();
    void itmHebrew_Click();
    void itmFrench_Click();
    void itmDutch_Click();
    void itmItalian_Click();
    // Removes and remakes the balloon tips of cmbShow, ListView1, TVArticle,
    // lstPrivate and TreeView2 from the current interface texts (made only
    // while ShowToolTips is true); the language commands and the
    // preferences' OK run it.
    void renewBalloonTips();

    // --- Database commands --------------------------------------------------
    void itmOpen_Click();
    void itmClose_Click();
    void itmNew_Click();
    void itmOpenF_Click();
    void itmDataInfo_Click();
    void itmViewAll_Click();
    // Adds the nodes of a category tree's lines (category_tree::readLines) to TreeView2.
    void LoadCategoryTree(const QStringList &lines);
    // Hides the main window and shows the mode chooser.
    void ShowUseMode();
    // Runs the search of the search box now, or, while the mode chooser is
    // open, once the expert mode has been chosen there: a search may open the
    // similar-keys chooser, which must not stand over the mode chooser.
    void searchOnceModeChosen();
    // Loads the folder chooser without showing it, so that its folder tree is ready.
    void preloadFolderChooser();

    // --- Colour schemes -----------------------------------------------------
    void itmScheme1_Click();
    void itmScheme2_Click();
    void itmScheme3_Click();
    void itmScheme4_Click();
    void itmScheme5_Click();
    void itmScheme6_Click();
    void itmScheme7_Click();
    void itmScheme8_Click();
    void itmScheme9_Click();
    void itmDisable_Click();

    // --- Hover hint and keyword panel ----------------------------------------
    void Timer1_Timer();
    void cmdCloseKeyword_Click();

    // --- Menu and toolbar commands ------------------------------------------
    void cmdNew_Click();
    void cmdOpenDat_Click();
    void cmdPre_Click();
    void cmdSubmit_Click();
    void cmdWork_Click();
    void cmdInfo_Click();
    void itmComp_Click();
    void itmRecover_Click();
    void itmcCategory_Click();
    void itmRes_Click();
    void itmSubmit_Click();
    void itmGetList_Click();
    void itmDocuments_Click();
    void itmEditKeywords_Click();
    void itmResearch_Click();
    void itmHierarchical_Click();
    void itmTree_Click();
    void itmTopicTree_Click();
    void itmReport_Click();
    void itmTranslation_Click();
    void itmDocCon_Click();
    void itmMassive_Click();
    void itmQuery_Click();
    void itmSummary_Click();
    void itmPre_Click();
    void itmHelpEnglish_Click();
    void itmHelpHebrew_Click();
    void itmVisitUs_Click();
    void mnuAbout_Click();

    // --- Search and results -------------------------------------------------
    // Also reached by name (the summary window's search command).
    Q_INVOKABLE void cmdSearch_Click();
    void GetKeywords();
    // Empties the keyword panel's lists for a fill from the first record; a
    // fill running meanwhile drops what it read and starts again if asked.
    void ForgetKeywords();
    void cmbShow_Click();
    void cmbSort_Click();
    void cmbSort_Change();
    void cmbSearch_Change();
    void cmbSearch_Click();
    void cmbSearch_KeyPress(int KeyAscii);
    void cmdDeep_Click();
    void cmdOpen_Click();
    void cmdSumm_Click();
    void cmdCitation_Click();
    void cmdChain_Click();
    void cmdResultsDatabase_Click();
    void itmInfo_Click();
    void itmSumm_Click();
    void itmChain_Click();
    void itmSummArticle_Click();
    void itmCatInDoc_Click();
    void itmSearchCat_Click();
    void itmSug_Click(int Index);
    void itmpopOpen_Click();
    void itmpopSumm_Click();
    void itmpopCitate_Click();
    void itmpopInfo_Click();
    void itmpopDefault_Click();
    void cmdSeeAlso_Click(int Index);
    void cmdSeeAlso_GotFocus(int Index);
    void cmdCommonWord_Click(int Index);
    void ListView1_ItemClick();
    void ListView1_DblClick();
    void ListView1_ColumnClick(int column);
    void ListView1_MouseDown(int Button, int Shift, float x, float y);
    void lstKey_Click();
    void lstNames_Click();
    void lstPrivate_NodeClick();
    void TreeView2_DblClick();
    void TVArticle_DblClick();
    bool IsListviewSelected();
    // Hover hints of the window and its labels and lists (x and y in twips).
    void Form_MouseMove(int Button, int Shift, float x, float y);
    void Frame1_MouseMove(int Button, int Shift, float x, float y);
    void Label1_MouseMove(int Button, int Shift, float x, float y);
    void Label4_MouseMove(int Button, int Shift, float x, float y);
    void lbl2_MouseMove(int Button, int Shift, float x, float y);
    void lblFirstWord_MouseMove(int Button, int Shift, float x, float y);
    void lblSecond_MouseMove(int Button, int Shift, float x, float y);
    void lstKey_MouseMove(int Button, int Shift, float x, float y);

    // --- Connections ----------------------------------------------------------
    void cmdViewConnection_Click();
    void cmdBackCon_Click();
    void cmdNextCon_Click();
    void txtFirstWord_KeyPress(int KeyAscii);
    void txtSecondWord_KeyPress(int KeyAscii);

    // The language pack each language command reads (only English is ever
    // loaded, by the start-up).
    std::optional<language::LanguagePack> languagePack(language::Language language) const;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // main_window_layout.cpp
    void createControls();
    void wireControls();
    // main_window_menus.cpp
    void createMenus();
    // main_window_language.cpp
    void runLanguageCommand(language::Language language);
    void applyMainWindowTexts(const language::LanguagePack &pack);
    void applyClosingTexts(language::Language language);
    QAction *languageItem(language::Language language) const;
    // main_window_startup.cpp
    void setSplashProgress(const QString &text);
    void placeFrameButtons();
    void fillSortBox(language::Language language);
    void applyFadeLevel(int level);
    void endProgram();
    // main_window_shutdown.cpp
    settings::WindowSettings windowSettings() const;
    // main_window_questions.cpp
    void showResolutionMessage();
    // The exit question's answer code.
    int askExitQuestion();

    std::map<language::Language, language::LanguagePack> m_packs;
    std::unique_ptr<InstanceLock> m_instanceLock;
    // The next activation is the one a showing of the window raises, before
    // the window counts as visible.
    bool m_activationFromShow = false;
    bool m_inActivation = false;
    bool m_askingExit = false;
};

} // namespace qiv
