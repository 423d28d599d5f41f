// The Color Schemes menu of the main window: each command restyles this window.
#include "shell/main_window.h"

#include "shell/scheme_commands.h"

namespace qiv {

// Each of the nine scheme handlers passes this window and its own number, 1 to 9, to
// schemes::itmScheme_Click; the number is their only difference.
void frmMain::itmScheme1_Click()
{
    schemes::itmScheme_Click(this, 1);
}

void frmMain::itmScheme2_Click()
{
    schemes::itmScheme_Click(this, 2);
}

void frmMain::itmScheme3_Click()
{
    schemes::itmScheme_Click(this, 3);
}

void frmMain::itmScheme4_Click()
{
    schemes::itmScheme_Click(this, 4);
}

void frmMain::itmScheme5_Click()
{
    schemes::itmScheme_Click(this, 5);
}

void frmMain::itmScheme6_Click()
{
    schemes::itmScheme_Click(this, 6);
}

void frmMain::itmScheme7_Click()
{
    schemes::itmScheme_Click(this, 7);
}

void frmMain::itmScheme8_Click()
{
    schemes::itmScheme_Click(this, 8);
}

void frmMain::itmScheme9_Click()
{
    schemes::itmScheme_Click(this, 9);
}

// Forwards to schemes::itmDisable_Click, which takes no scheme number.
void frmMain::itmDisable_Click()
{
    schemes::itmDisable_Click(this);
}

} // namespace qiv
