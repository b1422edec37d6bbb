// The Windows-3.x-style programming interface of our platform layer: types, constants and
// calls of USER, GDI and KERNEL as the program uses them. Handles are 16-bit values from the
// layer's own tables; 0 is "none", and an unknown or stale handle makes a call fail harmlessly.
//
// Two deliberate widenings for a 64-bit host: LPARAM is pointer-sized, so that messages which
// carry an address (WM_CREATE) can carry one, and coordinates in POINT and RECT are plain ints.
#pragma once

#include <cstdint>

// ---- Basic types ----------------------------------------------------------------------------

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using SHORT = std::int16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint16_t;
using BOOL = int;
using WPARAM = std::uint16_t;
using LPARAM = std::intptr_t;
using LRESULT = std::int32_t;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;

using HANDLE = std::uint16_t;
using HWND = HANDLE;
using HINSTANCE = HANDLE;
using HMENU = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HFONT = HANDLE;
using HBITMAP = HANDLE;
using HGLOBAL = HANDLE;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

using WindowProc = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

constexpr WORD LOWORD(DWORD l) {
    return static_cast<WORD>(l & 0xFFFF);
}
constexpr WORD HIWORD(DWORD l) {
    return static_cast<WORD>((l >> 16) & 0xFFFF);
}
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// A resource or cursor named by number instead of by string.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

// ---- Records --------------------------------------------------------------------------------

struct POINT {
    int x;
    int y;
};

struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASS {
    UINT style;
    WindowProc lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
};

// Where a window is and what changed of it: WM_WINDOWPOSCHANGED points at one.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

struct TEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
};

// ---- Messages -------------------------------------------------------------------------------

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
constexpr UINT WM_EXITSIZEMOVE = 0x0232;
constexpr UINT WM_USER = 0x0400;

// WM_SIZE kinds
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;

// System commands (WM_SYSCOMMAND wParam)
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;
constexpr WPARAM SC_TASKLIST = 0xF130;

// ---- Window styles, show states, class styles -----------------------------------------------

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;

constexpr int CW_USEDEFAULT = -32768;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

// ---- Dialogs and controls --------------------------------------------------------------------

constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// ---- Message boxes ---------------------------------------------------------------------------

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = 0x0040;

// ---- Menus ------------------------------------------------------------------------------------

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;

// ---- Virtual keys -----------------------------------------------------------------------------

constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_APPS = 0x5D; // the context-menu key
constexpr WPARAM VK_F1 = 0x70;
constexpr WPARAM VK_F10 = 0x79;

// ---- GDI --------------------------------------------------------------------------------------

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr DWORD SRCCOPY = 0x00CC0020;

constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;

constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;

constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

// ---- KERNEL: global memory and clipboard --------------------------------------------------------

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;

constexpr UINT CF_TEXT = 1;

// ---- Resources and cursors
// -----------------------------------------------------------------------

inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);

// ---- The program's entry point, called by the layer ---------------------------------------------

// lpszCmdLine holds the process's arguments but the layer's own, joined by blanks; an argument
// that is empty or holds a blank, a tab or a double quote stands in double quotes, with each
// double quote in it doubled.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);

// The program's answers on the terminal, which the layer prints on standard output, before it
// opens any display, when the first arguments (those before a "--") hold "--help" or
// "--version"; the program then ends with exit code 0. The program defines both, as it
// defines WinMain; each text ends in a line feed.
const char* ProgramHelpText();
const char* ProgramVersionText();

// ---- USER: windows and classes
// ---------------------------------------------------------------------

// Registers a window class; returns a nonzero atom, or 0 when the record is unusable or the
// name is already registered.
WORD RegisterClass(const WNDCLASS* lpWndClass);

// Creates a window of a registered class and sends its creation messages; returns its handle,
// or 0 when the class is unknown or WM_NCCREATE/WM_CREATE refused the window.
HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, void* lpParam);

BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsIconic(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
void MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
void GetWindowRect(HWND hWnd, RECT* lpRect);
void GetClientRect(HWND hWnd, RECT* lpRect);
void ClientToScreen(HWND hWnd, POINT* lpPoint);

// The work area (a screen less its panels) of the screen that shows the largest part of the
// rectangle, or of the nearest screen when none shows any of it; FALSE, with the largest area a
// window may have, when the desktop reports no screen.
BOOL GetNearestWorkArea(const RECT* lpRect, RECT* lpWorkArea);

// TRUE where the program places its windows and learns where they are (X11); FALSE where the
// desktop places every window itself and tells no program where (Wayland): there a window's
// position in the layer is only the one the program last gave it.
BOOL CanPlaceWindows();

// Enables or disables a window's mouse and keyboard input (WM_ENABLE tells it); returns TRUE
// when it was disabled before. A modal dialog or message box disables its owner while it is
// open: the desktop's iconify and restore of a disabled window change its state without a
// system command, and its close button does nothing.
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);

// The text a screen reader reads for the window, in place of its picture; the desktop is told
// of every change. GetWindowAccessibleText copies at most nMaxCount - 1 bytes, cut at a
// character boundary, and a NUL; it returns the bytes copied.
BOOL SetWindowAccessibleText(HWND hWnd, LPCSTR lpText);
int GetWindowAccessibleText(HWND hWnd, LPSTR lpString, int nMaxCount);

// How a line of a window's accessible text is shown, so that a screen reader can tell a title
// from the text: in bold, in italics, and where in the client area (an empty rectangle when it
// is not shown).
constexpr UINT ALS_BOLD = 0x0001;
constexpr UINT ALS_ITALIC = 0x0002;
struct ACCESSIBLELINE {
    UINT style;
    RECT rc;
};

// A window's accessible text as a document: its text (lines ended by LF), its name (null or
// empty: the caption), a description (null: none) and how each of its first nLines lines is
// shown (lpLines may be null). The reader is told of the new text, name and description at once,
// and the caret is put at the start of the text. SetWindowAccessibleText(hWnd, lpText) is the
// same with no name, description or lines.
struct ACCESSIBLEPAGE {
    LPCSTR lpText;
    LPCSTR lpName;
    LPCSTR lpDescription;
    const ACCESSIBLELINE* lpLines;
    int nLines;
};
BOOL SetWindowAccessiblePage(HWND hWnd, const ACCESSIBLEPAGE* lpPage);
HWND SetFocus(HWND hWnd);
HWND GetFocus();
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
WORD GetWindowWord(HWND hWnd, int nIndex);
WORD SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord);

LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- USER: messages
// -------------------------------------------------------------------------------

BOOL GetMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
BOOL PeekMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessage(const MSG* lpMsg);
BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);

// Whether a key was held down when the message being handled was sent: negative (the high bit
// set) when it was. The layer knows the Shift key (VK_SHIFT) only; other keys read 0.
SHORT GetKeyState(int nVirtKey);

// ---- USER: painting
// -------------------------------------------------------------------------------

void InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
void UpdateWindow(HWND hWnd);
BOOL GetUpdateRect(HWND hWnd, RECT* lpRect, BOOL bErase);
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
void EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

// ---- USER: resources
// ------------------------------------------------------------------------------

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);

// ---- USER: menus
// -------------------------------------------------------------------------------------

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
BOOL AppendMenu(HMENU hMenu, UINT wFlags, UINT wIDNewItem, LPCSTR lpNewItem);
BOOL DeleteMenu(HMENU hMenu, UINT nPosition, UINT wFlags);
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
int GetMenuString(HMENU hMenu, UINT wIDItem, LPSTR lpString, int nMaxCount, UINT wFlag);

// Enables (MF_ENABLED) or greys (MF_GRAYED, MF_DISABLED) an item, by command or by position;
// returns its previous state, or -1 when there is no such item.
int EnableMenuItem(HMENU hMenu, UINT wIDEnableItem, UINT wEnable);

// The state flags of an item (MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR), by
// command or by position; -1 (0xFFFF) when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT wId, UINT wFlags);
BOOL TrackPopupMenu(HMENU hMenu, UINT wFlags, int x, int y, int nReserved, HWND hWnd,
                    const RECT* lpReserved);

// ---- USER: dialogs and message boxes
// ---------------------------------------------------------------

DLGPROC MakeProcInstance(DLGPROC lpProc, HINSTANCE hInstance);
void FreeProcInstance(DLGPROC lpProc);
int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc);
void EndDialog(HWND hDlg, int nResult);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount);

int MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT wType);

// ---- COMMDLG: the file dialog
// ----------------------------------------------------------------------

// What GetOpenFileName is asked to show, and where it puts the file chosen.
struct OPENFILENAME {
    DWORD lStructSize;      // sizeof(OPENFILENAME)
    HWND hwndOwner;         // the window the dialog is modal to, or 0
    LPCSTR lpstrFilter;     // pairs of strings, each ended by a NUL, the list by an empty one: a
                            // name shown ("Versola collections (*.dat)"), then its patterns
                            // separated by ';' ("*.dat"); null for every file
    DWORD nFilterIndex;     // the pair chosen at first, from 1; 0 or past the list: the first
    LPSTR lpstrFile;        // in: the file name proposed (empty: none); out: the path chosen
    DWORD nMaxFile;         // the size of lpstrFile, its NUL included
    LPCSTR lpstrInitialDir; // the folder shown at first, or null for the current one
    LPCSTR lpstrTitle;      // the dialog's caption, or null for "Open"
    DWORD Flags;            // OFN_ flags
};
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000; // only a file that exists can be chosen

// Why the last GetOpenFileName gave FALSE: 0 when the user cancelled it.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;     // lStructSize is not the size of the record
constexpr DWORD CDERR_INITIALIZATION = 0x0002; // no record, or no buffer for the file
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003; // the path chosen does not fit lpstrFile
DWORD CommDlgExtendedError();

// Shows the desktop's dialog for choosing a file to open, modal to its owner (disabled while it
// is open), and waits for the user. TRUE when a file was chosen: its absolute path (the file
// system's bytes) is in lpstrFile, NUL-terminated. FALSE when the user cancelled, when the
// record is bad or when the path does not fit lpstrFile (which is then left as it was);
// CommDlgExtendedError tells which. A quit message that arrives meanwhile takes the dialog down
// as a cancel (the quit stays pending).
BOOL GetOpenFileName(OPENFILENAME* lpofn);

// ---- USER: clipboard
// ---------------------------------------------------------------------------------

BOOL OpenClipboard(HWND hWnd);
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT wFormat, HANDLE hMem);
BOOL CloseClipboard();

// ---- GDI
// -----------------------------------------------------------------------------------------------

HGDIOBJ GetStockObject(int nIndex);
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject);
BOOL DeleteObject(HGDIOBJ hObject);
HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
HBRUSH CreateSolidBrush(COLORREF crColor);
HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                 BYTE fdwItalic, BYTE fdwUnderline, BYTE fdwStrikeOut, BYTE fdwCharSet,
                 BYTE fdwOutputPrecision, BYTE fdwClipPrecision, BYTE fdwQuality,
                 BYTE fdwPitchAndFamily, LPCSTR lpszFace);
HDC CreateCompatibleDC(HDC hDC);
BOOL DeleteDC(HDC hDC);
HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight);

int FillRect(HDC hDC, const RECT* lpRect, HBRUSH hBrush);
BOOL Rectangle(HDC hDC, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
DWORD MoveTo(HDC hDC, int x, int y);
BOOL LineTo(HDC hDC, int x, int y);
BOOL TextOut(HDC hDC, int x, int y, LPCSTR lpString, int nCount);
COLORREF SetTextColor(HDC hDC, COLORREF crColor);
COLORREF SetBkColor(HDC hDC, COLORREF crColor);
int SetBkMode(HDC hDC, int nBkMode);
DWORD GetTextExtent(HDC hDC, LPCSTR lpString, int nCount);
BOOL GetTextMetrics(HDC hDC, TEXTMETRIC* lpMetrics);
int GetTextFace(HDC hDC, int nCount, LPSTR lpFaceName);
COLORREF GetPixel(HDC hDC, int x, int y);
BOOL BitBlt(HDC hDestDC, int x, int y, int nWidth, int nHeight, HDC hSrcDC, int xSrc, int ySrc,
            DWORD dwRop);

// ---- KERNEL
// --------------------------------------------------------------------------------------------

HGLOBAL GlobalAlloc(UINT wFlags, DWORD dwBytes);
void* GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
HGLOBAL GlobalFree(HGLOBAL hMem);

DWORD GetTickCount();

int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                     int nSize);
int GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault);
BOOL WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString);

// An extension of this layer: the WriteProfileString calls between BeginProfileBatch and
// EndProfileBatch are applied together when the batch ends, in one locked read, merge and write
// of the profile, so that other processes see all of them or none. Inside a batch
// WriteProfileString checks its arguments and keeps the write (TRUE), and reads see the writes
// kept. Batches nest; the outermost EndProfileBatch writes, and returns FALSE when the profile
// cannot be written or no batch is open.
void BeginProfileBatch();
BOOL EndProfileBatch();
