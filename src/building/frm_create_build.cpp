// MERGE: the wizard's build, once the builder job is here.
#include "building/frm_create.h"

#include <QListWidget>

namespace qiv {

void frmCreate::FillDocumentList()
{
    File1->clear();
}

void frmCreate::CreateDatabase()
{
    SetStep(2);
}

} // namespace qiv
