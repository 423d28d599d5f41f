// The simple search window's controls following its size: the results and the structure tree take the room.
#include "simple_mode/frm_main2.h"

#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>

namespace qiv {

void frmMain2::anchorControls()
{
    m_designedSize = size();
    const auto anchor = [this](QWidget *control, int follow) {
        m_anchored.append({ control, control->geometry(), follow });
    };
    anchor(fraSearch, Widens);
    anchor(Picture1, MovesRight);
    anchor(sep1, Widens);
    anchor(ListView1, Widens | Heightens);
    anchor(fraStructure, MovesRight | Heightens);
    anchor(TVArticle, Heightens);
    anchor(lblTopicsTitle, MovesDown);
    for (QLabel *topic : lblTopics)
        anchor(topic, MovesDown);
    anchor(fraInfo, MovesRight | MovesDown);
}

void frmMain2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window opens maximised: on a screen larger than the designed one
    // the lists grow instead of leaving the room empty. Smaller, the
    // designed places stand.
    const int dx = std::max(0, width() - m_designedSize.width());
    const int dy = std::max(0, height() - m_designedSize.height());
    for (const Anchored &a : std::as_const(m_anchored)) {
        QRect r = a.designed;
        r.translate(a.follow & MovesRight ? dx : 0, a.follow & MovesDown ? dy : 0);
        r.setWidth(r.width() + (a.follow & Widens ? dx : 0));
        r.setHeight(r.height() + (a.follow & Heightens ? dy : 0));
        a.control->setGeometry(r);
    }
}

} // namespace qiv
