// The dialog templates: "DIALOG_1", the About box, and "DIALOG_2", the Search dialog.
// Positions and sizes are in dialog units of the system font.
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

using win16::DialogControlTemplate;

constexpr DialogControlTemplate kAboutControls[] = {
    {"STATIC", -1, "Versola Version 1.0", 23, 7, 72, 11, SS_LEFT | WS_VISIBLE | WS_GROUP},
    {"BUTTON", IDC_ABOUT_OK, "Ok", 47, 56, 24, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
};

constexpr DialogControlTemplate kSearchControls[] = {
    {"STATIC", -1, "Search string:", 11, 11, 50, 10, SS_LEFT | WS_CHILD | WS_VISIBLE | WS_GROUP},
    {"EDIT", IDC_SEARCH_STRING, "", 61, 9, 104, 12,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | ES_LOWERCASE},
    {"BUTTON", IDC_SEARCH_OK, "Ok", 46, 30, 30, 15,
     BS_DEFPUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", IDC_SEARCH_CANCEL, "Cancel", 98, 30, 32, 15,
     BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};

} // namespace

const win16::DialogTemplate kDialogs[] = {
    {"DIALOG_1", WS_POPUP | WS_CAPTION | WS_SYSMENU, 20, 20, 118, 76, "About Versola",
     kAboutControls},
    {"DIALOG_2", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 18, 29, 177, 58,
     "Versola Search", kSearchControls},
};
const std::span<const win16::DialogTemplate> kDialogTable = kDialogs;
