// The research editor: the finished research as rich text, with save, font, structure, statistics, exclusion and
// close.
#pragma once

#include <QWidget>

class QTextEdit;

namespace qiv {

class StyleButton;

class frmEditResearch : public QWidget {
    Q_OBJECT
public:
    explicit frmEditResearch(QWidget *parent = nullptr);

    void Form_Load();
    void Form_Resize();
    // Returns whether the research was saved.
    bool cmdSave_Click();
    void cmdResearchFont_Click();
    void cmdStructure_Click();
    void cmdReport_Click();
    void cmdExclude_Click();
    void cmdResearchAgain_Click();

    StyleButton *cmdSave = nullptr;
    StyleButton *cmdResearchFont = nullptr;
    StyleButton *cmdStructure = nullptr;
    StyleButton *cmdReport = nullptr;
    StyleButton *cmdExclude = nullptr;
    StyleButton *cmdResearchAgain = nullptr;
    QTextEdit *rctResearch = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void focusWizardThenEditor();
    bool m_loaded = false;
};

} // namespace qiv
