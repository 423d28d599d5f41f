// Interim: the search handlers until the search pipeline is on main.
#include "simple_mode/frm_main2.h"
namespace qiv {
void frmMain2::cmdSearch_Click() { }
void frmMain2::cmdResLimit_Click() { }
} // namespace qiv
namespace qiv {
void frmMain2::ListView1_DblClick() { }
} // namespace qiv
