// The research wizard's two jobs: retrieving the topic tree and building the research.
#include "research/frm_tree.h"

#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/random_source.h"
#include "platform/vb.h"
#include "research/job_steps.h"
#include "research/main_window_link.h"
#include "research/related_tree.h"
#include "research/research_builder.h"
#include "research/research_rich_text.h"
#include "research/research_state.h"
#include "research/topic_tree_nodes.h"
#include "research/window_parts.h"
#include "shell/dialog_wait.h"
#include "shell/form_load.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

using formLoad::text;

template <class Job> bool frmTree::runJob(Job &job, bool stopWhenHidden)
{
    m_running = true;
    const bool alive = research::runSteps(
        job, this, [this, stopWhenHidden] { return ResearchStop || (stopWhenHidden && !isVisible()); });
    if (!alive)
        return false;
    m_running = false;
    if (m_closePending) {
        // Closed while the job ran: the close completes once every caller has returned.
        m_pendingStep = 0;
        QTimer::singleShot(0, this, [this] { windows::unload(this); });
        return false;
    }
    return true;
}

void frmTree::RetrieveTopicTree()
{
    const AppState &state = appState();
    RelatedTreeJob job(
        txtSubject->text(), RelatedTreeJob::databaseWords(state.LoadedDatabasePath, state.BlackListWords));
    if (!job.hasWork())
        return;
    setWindowTitle(text(206) + u" - ["_s + text(175) + u": \""_s + job.subject() + u"\"] - Retriving..."_s);
    ResearchStop = false;
    TreeView1->clear();
    QList<QTreeWidgetItem *> added;

    job.setNodeAdded([this, &added](int, const RelatedTreeNode &node) {
        auto *item = node.parent < 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(added[node.parent]);
        m_settingChecks = true;
        item->setText(0, node.text);
        item->setData(0, Qt::UserRole, node.key);
        item->setIcon(0, node.parent < 0 ? research::rootPicture() : research::topicPicture());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        m_settingChecks = false;
        added.append(item);
        if (node.level == 1) {
            setWindowTitle(u"Adding: "_s + node.text);
            if (added.size() == 2)
                TreeView1->scrollToItem(item);
        }
    });
    job.setProgress([this](const RelatedTreeProgress &p) {
        if (p.level == 1 && p.position < 0 && p.count > 0)
            PB1->setMax(qint32(p.count));
        else if (p.level == 1 && p.position >= 0)
            PB1->setValue(qint32(p.position + 1));
        else if (p.level == 2 && p.position >= 0)
            setWindowTitle(u"Adding: "_s + p.path.join(u" -> "_s));
    });
    if (!runJob(job, true) || job.status())
        return;
    // A tree cut short by a read that failed is not the database's tree.
    TreeView1->clear();
    Message::ShowDatabaseError(job.status());
}

void frmTree::CreateResearch()
{
    const double started = vb::Now();
    ResearchSettings settings;
    settings.subject = txtSubject->text();
    research::TopicTreeNodes tree = research::topicTreeNodes(*TreeView1);
    const QList<QTreeWidgetItem *> nodes = std::move(tree.items);
    settings.nodes = std::move(tree.nodes);
    // The ratio as a whole per cent of the bar's range.
    settings.ratio = FlatScrollBar1->value() * 100 / std::max(1, FlatScrollBar1->maximum());
    settings.connectSmallChapters = chkConnect->isChecked();
    settings.excludedArticles = researchState().ExcludedArticles;
    settings.database = appState().LoadedDatabasePath;

    ResearchBuildJob job(settings, appState(), programRandom());
    if (!job.hasWork()) {
        job.applyTo(researchState());
        return;
    }
    research::setShadowCaption(Label9, Label12, text(284));
    // Next and Back wait for the build: either would stop it halfway, and a
    // stopped build has no research to show.
    cmdNext->setEnabled(false);
    cmdBack->setEnabled(false);
    ResearchStop = false;
    // A word-processor document converts for seconds: the wizard's events run
    // meanwhile, and a stop gives the conversion up.
    job.setKeepWaiting([self = QPointer<frmTree>(this)] { return windows::letEventsRun(self) && !self->ResearchStop; });
    job.setProgress([this](const ResearchProgress &p) {
        switch (p.phase) {
        case ResearchPhase::TableOfContents:
            setWindowTitle(u"Creating Table Of Contents..."_s);
            break;
        case ResearchPhase::ResearchText:
            if (p.topic == 0) {
                PB1->show();
                PB1->setMax(qint32(p.topics));
                setWindowTitle(u"Creating Research Text..."_s);
                break;
            }
            PB1->setValue(qint32(p.topic));
            lblResearch->setText(
                QString::number(p.topic * 100 / std::max<qsizetype>(1, p.topics)) + u"% "_s + text(291));
            break;
        case ResearchPhase::Connecting:
            PB1->setMax(qint32(p.topics));
            break;
        case ResearchPhase::Bibliography:
            setWindowTitle(u"Creating Bibliography..."_s);
            break;
        default:
            break;
        }
    });
    if (!runJob(job, false))
        return;
    if (job.stopped() && !job.documentWritten()) {
        showStoppedBuild();
        return;
    }
    // A database that cannot be read is said; the research stays as it was.
    if (!job.status()) {
        showStoppedBuild(u"The database could not be read, so the research was not created."_s);
        Message::ShowDatabaseError(job.status());
        return;
    }

    job.applyTo(researchState());
    m_settingChecks = true;
    for (qsizetype n = 0; n < job.nodes().size() && n < nodes.size(); ++n)
        nodes[n]->setCheckState(0, job.nodes()[n].ticked ? Qt::Checked : Qt::Unchecked);
    m_settingChecks = false;
    if (job.documentWritten()) {
        research::leaveTopmost(this);
        research::fillResearchDocument(
            *rctWork->document(), job.documentText(), research::researchFont(appState()), job.citationCount());
    }
    if (!research::writeWorkFile(*rctWork->document())) {
        // The window may be closed while the message waits.
        const QPointer<frmTree> self(this);
        Message::ShowMessage(
            u"The research could not be written to the work folder."_s, 4, 3, {}, 0, 0, text(206), text(207));
        if (!self)
            return;
    }
    // A document that could not be read is said, never taken for one
    // without the topics.
    if (!job.unreadDocuments().isEmpty()) {
        const QPointer<frmTree> self(this);
        Message::ShowMessage(u"These documents could not be read, so the research does not cite them:\r\n"_s
                + job.unreadDocuments().join(u"\r\n"_s),
            4, 2, {}, 0, 0, text(206), u"Documents Not Read"_s);
        if (!self)
            return;
    }

    // A switch asked for during the build comes after the finished step is filled.
    const int pending = std::exchange(m_pendingStep, 0);
    SetStep(4);
    lblRepStarted->setText(vb::LongTime(started));
    lblRepFinished->setText(vb::LongTime(vb::Now()));
    lblRepMainSubject->setText(txtSubject->text());
    lblRepRelated->setText(QString::number(job.topicCount()));
    const QFileInfo work(research::workFilePath());
    lblRepResearchSize->setText(vb::FormatThousands(double(work.exists() ? work.size() : 0) / 1000.0) + u" KB."_s);
    setWindowTitle(u"Research - [Keyword: \""_s + researchState().ResearchSubject + u"\"] - "_s
        + QString::number(nodes.size()) + u" Items."_s);
    m_pendingStep = pending;
}

void frmTree::showStoppedBuild(const QString &why)
{
    // The research and its work file stay as the last finished build left
    // them; the wizard stays on this step, and Next builds again. A switch
    // asked for meanwhile goes back, never on to a finished step.
    if (m_pendingStep > 3)
        m_pendingStep = 0;
    PB1->hide();
    research::setShadowCaption(Label9, Label12, why);
    lblResearch->setText(u"Click Next to create it again, or Back to choose other topics."_s);
    cmdNext->setEnabled(true);
    cmdBack->setEnabled(true);
}

} // namespace qiv
