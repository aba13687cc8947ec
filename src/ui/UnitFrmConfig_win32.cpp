/*
 * Builds the configuration window from the shared control table and links it both ways to
 * TFrmConfig. Clicks, track-bar scrolls, the drop-down's selection and the tree's selection are
 * handed to the logic. Mirror writes the logic's state back into every keyed control, the changing
 * texts, the visible page and the selected tree node. Visibility follows each control's id, so
 * switching a page is one ShowWhere pass. The mirroring flag is raised while Mirror sends its
 * messages, and the notification handlers ignore what arrives meanwhile, so writing a value never
 * echoes back into the logic.
 */
#include "ui/UnitFrmConfig_win32.h"

#include "platform/win32/Center.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/Modal.h"
#include "platform/win32/Tally.h"
#include "ui/UnitFrmConfigLayout_win32.h"
#include "ui/UnitPopupIcons.h"

namespace fg {

namespace {

// A tree entry: its caption and the index of its popup icon. Its position in kNodes is both its
// page number and its picture's index in the image list.
struct Node {
    const wchar_t* text;
    int icon;
};

// The tree's nodes, in the order of the pages.
constexpr Node kNodes[kConfigPageCount] = {
    {L"Gesture Drawing", piGestureDrawing},
    {L"Gesture Advanced", piGestureAdvanced},
    {L"Help Popup", piHelpPopup},
    {L"Diagonals", piDiagonals},
    {L"Misc", piEditGestures},
};

constexpr int kIconSize = 16;
constexpr int kIconMargin = 3; // between the tree's edge and its pictures

// A control counts as a track bar only when it has a settings key and that setting is drawn as a
// plain or decimal track bar. Ids without a key, or whose key finds no setting, answer false.
bool IsTrackBar(int id) {
    const wchar_t* key = ConfigKeyOfId(id);
    const TSetting* s = key ? FindSetting(key) : nullptr;
    return s && (s->control == TSettingControl::scTrackBar ||
                 s->control == TSettingControl::scDecimalTrackBar);
}

// Decides whether a control on the given page shows. Example: id 1501 gives page 5 and shows only
// while the drawing page is open on its full-screen sub-page; id 1101 gives page 1 and shows while
// page 1 is current.
bool PageShows(int page, const TFrmConfig& c) {
    if (page < 0) return true;
    if (page == kSubPageFullScreen)
        return c.Page() == cpGestureMethod && c.DrawingSubPage() == TDrawingSubPage::dsFullScreen;
    if (page == kSubPageScratchPad)
        return c.Page() == cpGestureMethod && c.DrawingSubPage() == TDrawingSubPage::dsScratchPad;
    return page == c.Page();
}

} // namespace

TFrmConfigWindow::TFrmConfigWindow() {
    // A taskbar button of its own although the program shows no main window.
    if (CreateNative({.className = L"TFrmConfig",
                      .caption = L"Farrowglimmer - Configuration",
                      // Not clipping its children: group boxes leave their inside to the
                      // parent's background.
                      .style = WS_CAPTION | WS_SYSMENU,
                      .exStyle = WS_EX_APPWINDOW,
                      .parent = GetDesktopWindow(),
                      .x = 0,
                      .y = 0,
                      .clientWidth = kConfigClientWidth,
                      .clientHeight = kConfigClientHeight})) {
        // The controls must exist before the tree, track bars and drop-down are filled, since each
        // of those steps looks them up by id.
        CreateControls(Rows(), {L"Tahoma", 8}, kConfigClientWidth, kConfigClientHeight, Dpi());
        MakeTree();
        SetUpTrackBars();
        HWND combo = controls.Item(idCbxGestureButton);
        for (const wchar_t* entry : GestureButtonEntries())
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    // If creating the native window failed, the logic gets no view and Mirror is skipped below.
    // The row callbacks reach logic only when a control is used, so making it after the controls
    // is enough.
    logic = std::make_unique<TFrmConfig>(hwnd ? this : nullptr);
    // Escape closes the window as its close button does: saved and applied. Enter does nothing
    // but on the link.
    onEscape = [this] { logic->FormClose(); };
    // Pushes the initial settings into the controls.
    if (hwnd) Mirror();
}

TFrmConfigWindow::~TFrmConfigWindow() {
    if (hwnd) tally::DestroyWindow(hwnd); // before the image list its tree uses
    if (icons) tally::ImageList_Destroy(icons);
}

std::vector<ControlRow> TFrmConfigWindow::Rows() {
    // Each row is a copy of the shared table, so the handlers attached here belong to this window
    // alone. Keyed check boxes get the generic handler first; the handlers set after the loop
    // replace any the loop gave those rows.
    std::vector<ControlRow> rows = ConfigControls();
    // The boxes of the settings; the track bars answer to scrolling instead.
    for (ControlRow& row : rows) {
        const wchar_t* key = ConfigKeyOfId(row.id);
        if (key && row.kind == ControlKind::CheckBox)
            row.onClick = [this, key, id = row.id] { logic->CheckBoxClick(key, Checked(id)); };
    }
    RowOf(rows, idRbFullscreen).onClick = [this] { logic->rbFullscreenClick(); };
    RowOf(rows, idRbScratchpad).onClick = [this] { logic->rbScratchpadClick(); };
    RowOf(rows, idCbStartWithWindows).onClick = [this] {
        logic->cbStartWithWindowsClick(Checked(idCbStartWithWindows));
    };
    RowOf(rows, idCbAdminAtLogon).onClick = [this] {
        logic->cbAdminAtLogonClick(Checked(idCbAdminAtLogon));
    };
    RowOf(rows, idLblConfigureHotkey).onClick = [this] { logic->lblConfigureHotkeyClick(); };
    return rows;
}

// Only BST_CHECKED counts; an indeterminate box reads as unchecked.
bool TFrmConfigWindow::Checked(int id) const {
    return SendMessageW(controls.Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TFrmConfigWindow::MakeTree() {
    HWND tree = controls.Item(idTree);
    SetTreeIcons();
    for (const Node& n : kNodes) {
        TVINSERTSTRUCTW ins{};
        ins.hParent = TVI_ROOT;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        ins.item.pszText = const_cast<wchar_t*>(n.text);
        // The picture index is the node's position in kNodes, the same order SetTreeIcons builds
        // its pictures in. The handles collected in nodes are then indexed by page number.
        ins.item.iImage = ins.item.iSelectedImage = static_cast<int>(&n - kNodes);
        nodes.push_back(reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins))));
    }
}

void TFrmConfigWindow::SetTreeIcons() {
    const int size = Scale(kIconSize);
    std::vector<TPicture> pictures;
    for (const Node& n : kNodes)
        pictures.push_back(PopupIcon(n.icon, size, Scale(kIconMargin)));
    // The new list is attached before the old one is destroyed, so the tree never holds a
    // destroyed list. On each call the pictures are rebuilt at the current scale.
    HIMAGELIST old = icons;
    icons = PicturesToImageList(pictures, kIconTransparent);
    SendMessageW(controls.Item(idTree), TVM_SETIMAGELIST, TVSIL_NORMAL,
                 reinterpret_cast<LPARAM>(icons));
    if (old) tally::ImageList_Destroy(old);
}

void TFrmConfigWindow::SetUpTrackBars() {
    for (const ControlRow& row : ConfigControls()) {
        if (!IsTrackBar(row.id)) continue;
        const TSetting& s = *FindSetting(ConfigKeyOfId(row.id));
        HWND bar = controls.Item(row.id);
        // MAKELPARAM packs each bound into 16 bits. Line and page steps of 5 move the thumb by 5
        // per arrow-key or page-key press.
        SendMessageW(bar, TBM_SETRANGE, FALSE, MAKELPARAM(s.low, s.high));
        SendMessageW(bar, TBM_SETLINESIZE, 0, 5);
        SendMessageW(bar, TBM_SETPAGESIZE, 0, 5);
        // Ticks every 10 on the short ranges, every 200 on the millisecond ones.
        SendMessageW(bar, TBM_SETTICFREQ, s.high > 200 ? 200 : 10, 0);
    }
}

void TFrmConfigWindow::Mirror() {
    if (!hwnd || !logic) return;
    // The flag stays raised for the whole pass, so the TBM_SETPOS, CB_SETCURSEL, BM_SETCHECK and
    // TVM_SELECTITEM below are not read back as user changes in WndProc.
    mirroring = true;
    for (const ControlRow& row : ConfigControls()) {
        const wchar_t* key = ConfigKeyOfId(row.id);
        if (!key) continue;
        HWND h = controls.Item(row.id);
        // Each keyed control takes its value by kind: a track bar takes the position, the
        // drop-down takes the position as its selected index, and anything else takes a check
        // state.
        if (IsTrackBar(row.id))
            SendMessageW(h, TBM_SETPOS, TRUE, logic->Position(key));
        else if (row.kind == ControlKind::ComboList)
            SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(logic->Position(key)), 0);
        else
            SendMessageW(h, BM_SETCHECK, logic->Checked(key) ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    const TConfigButtonTexts texts = logic->ButtonTexts();
    SetText(idCbHoldBackRightButton, texts.holdBack);
    SetText(idLblHoldBackHelp, texts.holdBackHelp);
    HWND holdBack = controls.Item(idCbHoldBackRightButton);
    // When the hold-back option is forced on, the box shows checked and greyed so it cannot be
    // cleared. Otherwise it keeps the state the loop above gave it.
    if (texts.holdBackAlways) SendMessageW(holdBack, BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(holdBack, !texts.holdBackAlways);
    SetText(idLblChord, texts.chord);
    SetText(idLblHelpPopup, texts.helpPopup);
    // These two boxes take their state from StartWithWindows and AdminAtLogon after the loop, so
    // these answers are what they show.
    SendMessageW(controls.Item(idCbStartWithWindows), BM_SETCHECK,
                 logic->StartWithWindows() ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(controls.Item(idCbAdminAtLogon), BM_SETCHECK,
                 logic->AdminAtLogon() ? BST_CHECKED : BST_UNCHECKED, 0);
    // Pages are shown before the node is selected. The selection notification this causes is
    // ignored because mirroring is still true.
    ShowPages();
    SendMessageW(controls.Item(idTree), TVM_SELECTITEM, TVGN_CARET,
                 reinterpret_cast<LPARAM>(nodes[static_cast<std::size_t>(logic->Page())]));
    // The preview repaints because the pixel settings may have changed.
    InvalidateRect(controls.Item(idImgPixel), nullptr, FALSE);
    mirroring = false;
}

void TFrmConfigWindow::SetText(int id, const std::wstring& text) {
    HWND h = controls.Item(id);
    wchar_t now[512];
    // Text beyond 511 characters is cut from the comparison; then the texts differ and the new
    // text is simply set again.
    GetWindowTextW(h, now, 512);
    if (text != now) SetWindowTextW(h, text.c_str()); // unchanged, nothing repaints
}

void TFrmConfigWindow::ShowPages() {
    // Each control is shown or hidden by the page its id falls in, compared with the logic's
    // current page and sub-page.
    controls.ShowWhere([this](int id) { return PageShows(ConfigPageOfId(id), *logic); });
}

bool TFrmConfigWindow::IsShowing() {
    return hwnd && IsWindowVisible(hwnd);
}

void TFrmConfigWindow::Show() {
    if (!hwnd) return;
    CenterOnMonitor(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    // Paints the window and all its children at once rather than waiting for queued paint
    // messages.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TFrmConfigWindow::Hide() {
    if (hwnd) ShowWindow(hwnd, SW_HIDE);
}

void TFrmConfigWindow::Scrolled(HWND bar) {
    // The control id comes from the bar's handle, and scrolls from anything that is not a keyed
    // track bar are dropped. Example: moving the X pixel bar forwards its new position and
    // repaints the preview.
    const int id = GetDlgCtrlID(bar);
    if (!IsTrackBar(id)) return;
    logic->TrackBarChange(ConfigKeyOfId(id), static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0)));
    if (id == idTbXPixel || id == idTbYPixel)
        InvalidateRect(controls.Item(idImgPixel), nullptr, FALSE);
}

void TFrmConfigWindow::DrawPreview(const DRAWITEMSTRUCT& item) {
    const RECT& r = item.rcItem;
    // The preview is drawn for the window's DPI, so the lines keep their length for the eye.
    const TPicture picture = logic->PixelPreview(Dpi());
    // The canvas covers the rectangle that the owner-draw message gives for the item.
    TGdiCanvas canvas(item.hDC, {r.left, r.top, r.right, r.bottom});
    picture.DrawOn(canvas);
}

LRESULT TFrmConfigWindow::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE: // the window lives until the program ends: closing only hides it
        if (logic) logic->FormClose();
        return 0;
    case WM_COMMAND:
        // Only a selection change of the gesture-button list is handled here; other commands go on
        // to the base window.
        if (logic && !mirroring && LOWORD(wParam) == idCbxGestureButton &&
            HIWORD(wParam) == CBN_SELCHANGE) {
            const auto index = SendMessageW(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL answers CB_ERR, -1, when nothing is selected, so a negative index is
            // not forwarded.
            if (index >= 0) logic->ChoiceChange(L"GestureButton", static_cast<int>(index));
            return 0;
        }
        break;
    case WM_HSCROLL:
        // A null lParam means the window's own scroll bar rather than a track-bar control. The
        // message is consumed either way.
        if (logic && !mirroring && lParam) Scrolled(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_NOTIFY: {
        const auto* n = reinterpret_cast<const NMHDR*>(lParam);
        if (logic && !mirroring && n->idFrom == idTree && n->code == TVN_SELCHANGEDW) {
            const HTREEITEM item = reinterpret_cast<const NMTREEVIEWW*>(lParam)->itemNew.hItem;
            // The node's position in nodes is its page number. An item that matches no stored
            // handle is ignored.
            for (std::size_t i = 0; i < nodes.size(); ++i)
                if (nodes[i] == item) logic->tvGroupClick(static_cast<int>(i));
        }
        break;
    }
    case WM_DRAWITEM:
        // Only the pixel preview is owner-drawn here; returning TRUE reports the item as drawn.
        if (wParam != idImgPixel || !logic) break;
        DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_ACTIVATE:
        // The keys need a control with the focus: Tab walks on from it, Escape closes the window.
        RestoreFocus(hwnd, wParam, lastFocus, controls.Item(idTree));
        return 0;
    }
    return TTableWindow::WndProc(msg, wParam, lParam);
}

} // namespace fg
