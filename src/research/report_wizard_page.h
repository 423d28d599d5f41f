// A page of the report wizard: the coloured side panel, the page's texts and the navigation row.
#pragma once

#include <QList>
#include <QWidget>

class QFrame;
class QLabel;

namespace qiv {

class SkinButton;

// Pages are windows of their own, shown one at a time; Next loads the next
// page when it is not loaded yet, Back and Next only show and hide, so every
// page keeps its inputs until Cancel unloads them all. Closing a page any
// other way (its title bar) ends the wizard as Cancel does.
class ReportWizardPage : public QWidget {
    Q_OBJECT
public:
    // The page's number (1 to 6) and its instruction lines, top to bottom.
    ReportWizardPage(int page, const QStringList &texts, QWidget *parent = nullptr);

    int pageNumber() const { return m_page; }

    void cmdNext_Click();
    void cmdBack_Click();
    // Unloads the six pages in order; what was typed is lost.
    static void cmdCancel_Click() { unloadPages(nullptr); }

    // The loaded page of that number, loading it when asked.
    static QWidget *page(int number, bool load);

    QLabel *Picture1 = nullptr;
    QList<QLabel *> instructions;
    QFrame *Line1 = nullptr;
    SkinButton *cmdCancel = nullptr;
    SkinButton *cmdBack = nullptr;
    SkinButton *cmdNext = nullptr;
    SkinButton *cmdFinish = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Finish ends its own page, and the others keep their inputs for the
    // next report.
    void unloadThisPageOnly();
    // The steps every page's load shares, after the page's own first step:
    // the colour scheme (with the side panel's colour) and its frames.
    void loadCommon();
    // A frame for the control: a disabled SkinButton without caption that
    // the load places 50 twips outside it.
    SkinButton *addFrame(const QString &name, QWidget *control);

private:
    // Unloads every loaded page but kept.
    static void unloadPages(const QWidget *kept);

    QList<QPair<QWidget *, QWidget *>> m_frames;
    int m_page;
    bool m_closingAlone = false;
};

} // namespace qiv
