/*
 * The native Win32 panel for the gesture editor lays out a read-only text field, the eight
 * owner-drawn arrow buttons in a bevelled three-by-three grid, the preview, the undo, clear and
 * wheel buttons, and the monitor-position combo. It forwards clicks and selections to the shared
 * TFrameGestureEdit logic. The logic answers through Mirror, which copies its text, button states
 * and combo selection into the controls and repaints the preview. The mirroring flag keeps the
 * combo's change notification from echoing back into the logic during that copy. Owner-draw
 * requests paint the preview at the panel's DPI and arrows turned to each stroke's angle.
 */
#include "gestures/UnitFrameGestureEdit_win32.h"

#include "platform/win32/Dpi.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/Tally.h"
#include "ui/UnitFlatButton_win32.h"

#include <commctrl.h>

#include <cmath>

namespace fg {

namespace {

using K = ControlKind;

// Fixed ids run 10–11 and 40–44, outside 20–29, which idBtnFirst plus the ten TDirectionButton
// values fill.
enum : int {
    idLabel1 = 10,
    idTxtGesture,
    idImgPreview = 40,
    idBtnUndo,
    idBtnClear,
    idLabel2,
    idCbxMonitorPos,
};

// A button's id is this plus its enum value, e.g. btnSE (6) gets 26, so DrawItem and Mirror
// recover the button by subtracting.
constexpr int idBtnFirst = 20; // + TDirectionButton

// The arrow grid: three by three buttons without a centre, inside a lowered bevel.
constexpr int kGridX = 8, kGridY = 58, kCell = 44, kGap = 4, kGridMargin = 5;
// 2*5 + 3*44 + 2*4 = 150, the bevel's side: three cells, two gaps and a margin on each side.
constexpr int kGridSize = 2 * kGridMargin + 3 * kCell + 2 * kGap;

// Column 2 starts at 8 + 5 + 2*48 = 109.
constexpr int CellX(int col) {
    return kGridX + kGridMargin + col * (kCell + kGap);
}
// Row 1 starts at 58 + 5 + 48 = 111.
constexpr int CellY(int row) {
    return kGridY + kGridMargin + row * (kCell + kGap);
}

struct Hint {
    TDirectionButton button;
    const wchar_t* text;
};
// Tooltips go only to the four diagonal buttons, whose arrows alone do not name the compass point.
constexpr Hint kHints[] = {
    {btnNE, L"NorthEast"}, {btnNW, L"NorthWest"}, {btnSE, L"SouthEast"}, {btnSW, L"SouthWest"}};

// An arrow pointing along the button's stroke, filling most of the square inside.
void DrawArrow(HDC dc, const RECT& inside, TDirectionButton b, bool enabled) {
    // Pointing right, in units of the half size: shaft, then head.
    static constexpr double shape[][2] = {{-0.7, -0.17}, {0.05, -0.17}, {0.05, -0.5}, {0.75, 0.0},
                                          {0.05, 0.5},   {0.05, 0.17},  {-0.7, 0.17}};
    // DirectionToAngle gives degrees; cos and sin need radians.
    const double angle =
        TMouseMovement::DirectionToAngle(static_cast<TMouseDirection>(b)) * 3.14159265358979 / 180;
    const double cx = (inside.left + inside.right) / 2.0;
    const double cy = (inside.top + inside.bottom) / 2.0;
    // The shape spans -0.7 to 0.75 half-units, so the arrow covers 1.45 * 0.42, about 61% of the
    // smaller side.
    const double half = std::min(inside.right - inside.left, inside.bottom - inside.top) * 0.42;
    POINT points[std::size(shape)];
    for (std::size_t i = 0; i < std::size(shape); ++i) {
        const double x = shape[i][0], y = shape[i][1];
        // Each shape point is rotated by the angle, scaled by half, moved to the centre and
        // rounded to a whole pixel.
        points[i] = {
            static_cast<LONG>(std::lround(cx + half * (x * std::cos(angle) - y * std::sin(angle)))),
            static_cast<LONG>(
                std::lround(cy + half * (x * std::sin(angle) + y * std::cos(angle))))};
    }
    FillPolygon(dc, points, static_cast<int>(std::size(points)),
                enabled ? RGB(0, 0, 128) : GetSysColor(COLOR_GRAYTEXT));
}

} // namespace

TFrameGestureEditPanel::TFrameGestureEditPanel(TFrameGestureEdit& l)
    : TWin32Panel({L"TFrameGestureEdit", kWidth, kHeight}), logic(l) {}

std::vector<ControlRow> TFrameGestureEditPanel::Rows() {
    // An arrow button in the grid's column and row.
    const auto arrow = [this](TDirectionButton b, int col, int row) {
        // No caption, because DrawItem paints an arrow in its place.
        ControlRow r{idBtnFirst + b, K::OwnerButton, L"",   CellX(col),
                     CellY(row),     kCell,          kCell, akTopLeft};
        // b is captured by value so each button reports its own direction.
        r.onClick = [this, b] { logic.DirectionClick(b); };
        return r;
    };
    // The grid leaves cell (1,1) empty; only the wheel buttons among the ten are plain buttons.
    return {
        {idLabel1, K::Label, L"Mouse Movements", 8, 8, 0, 0, akTopLeft},
        {idTxtGesture, K::Edit, L"", 8, 26, 447, 22, akTopLeft},
        arrow(btnNW, 0, 0),
        arrow(btnUP, 1, 0),
        arrow(btnNE, 2, 0),
        arrow(btnLeft, 0, 1),
        arrow(btnRight, 2, 1),
        arrow(btnSW, 0, 2),
        arrow(btnDown, 1, 2),
        arrow(btnSE, 2, 2),
        {idImgPreview, K::Picture, L"", 172, 58, kGesturePreviewWidth, kGesturePreviewHeight,
         akTopLeft},
        {idBtnUndo, K::Button, L"Undo", 290, 58, 80, 25, akTopLeft,
         [this] { logic.btnUndoClick(); }},
        {idBtnClear, K::Button, L"Clear", 290, 90, 80, 25, akTopLeft,
         [this] { logic.btnClearClick(); }},
        {idBtnFirst + btnWheelUp, K::Button, L"Wheel Up", 378, 58, 77, 25, akTopLeft,
         [this] { logic.DirectionClick(btnWheelUp); }},
        {idBtnFirst + btnWheelDown, K::Button, L"Wheel Down", 378, 90, 77, 25, akTopLeft,
         [this] { logic.DirectionClick(btnWheelDown); }},
        {idLabel2, K::Label, L"Monitor Position", 172, 172, 0, 0, akTopLeft},
        {idCbxMonitorPos, K::ComboList, L"", 172, 190, 150, 140, akTopLeft},
    };
}

TFrameGestureEditPanel::~TFrameGestureEditPanel() {
    // The view is detached first so the logic stops mirroring into a panel whose controls are
    // going away.
    logic.SetView(nullptr);
    if (hints) tally::DestroyWindow(hints);
}

void TFrameGestureEditPanel::PanelCreated() {
    // The text only shows the logic's gesture name; the user edits through the buttons.
    SendMessageW(controls.Item(idTxtGesture), EM_SETREADONLY, TRUE, 0);
    HWND combo = controls.Item(idCbxMonitorPos);
    // Entries are added in MonitorPosEntries order, so a combo index equals a TMonitorPos value.
    for (const std::wstring& entry : MonitorPosEntries())
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    AddHints();
    // Attached last because SetView mirrors at once, and Mirror needs the combo filled to select
    // an entry.
    logic.SetView(this);
}

void TFrameGestureEditPanel::AddHints() {
    hints =
        tally::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    // Without a tooltip window the panel still works, just without hints.
    if (!hints) return;
    for (const Hint& h : kHints) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // TTF_IDISHWND makes uId the button's handle; TTF_SUBCLASS lets the tooltip watch that
        // button's mouse messages itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = hwnd;
        tool.uId = reinterpret_cast<UINT_PTR>(controls.Item(idBtnFirst + h.button));
        tool.lpszText = const_cast<wchar_t*>(h.text);
        SendMessageW(hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TFrameGestureEditPanel::Mirror() {
    // Before the window exists there are no controls to copy into.
    if (!hwnd) return;
    mirroring = true;
    HWND text = controls.Item(idTxtGesture);
    wchar_t shown[512] = {};
    GetWindowTextW(text, shown, static_cast<int>(std::size(shown)));
    // The text is set only when it differs, so an unchanged field is not rewritten; text longer
    // than 511 characters is read truncated and so is always rewritten.
    if (logic.Text() != shown) SetWindowTextW(text, logic.Text().c_str());
    for (int b = 0; b < kEditorButtonCount; ++b) {
        HWND button = controls.Item(idBtnFirst + b);
        const auto d = static_cast<TDirectionButton>(b);
        ShowControl(button, logic.ButtonVisible(d));
        // A button that goes grey under the keyboard focus hands it to the text, not to nobody.
        if (!logic.ButtonEnabled(d) && GetFocus() == button) SetFocus(text);
        EnableWindow(button, logic.ButtonEnabled(d));
    }
    SendMessageW(controls.Item(idCbxMonitorPos), CB_SETCURSEL, logic.MonitorPos(), 0);
    // The preview itself is redrawn in DrawItem, which fetches a fresh picture from the logic.
    InvalidateRect(controls.Item(idImgPreview), nullptr, FALSE);
    mirroring = false;
}

bool TFrameGestureEditPanel::DrawItem(const DRAWITEMSTRUCT& item) {
    const int id = static_cast<int>(item.CtlID);
    if (id == idImgPreview) {
        const RECT& r = item.rcItem;
        // The picture is rebuilt for the panel's current DPI on every draw, not scaled from the
        // 96-DPI one.
        const TPicture picture = logic.Preview(PanelDpi());
        TGdiCanvas canvas(item.hDC, {r.left, r.top, r.right, r.bottom});
        picture.DrawOn(canvas);
        return true;
    }
    // Only the eight arrow buttons are drawn here; any other id falls through to the base window
    // procedure.
    if (id < idBtnFirst || id >= idBtnFirst + kDirectionButtonCount) return false;
    DrawFlatButton(item, [id](HDC dc, const RECT& inside, bool enabled) {
        DrawArrow(dc, inside, static_cast<TDirectionButton>(id - idBtnFirst), enabled);
    });
    return true;
}

void TFrameGestureEditPanel::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // The bevel is laid out in 96-DPI units and scaled to the panel's DPI, matching the buttons
    // inside it.
    RECT bevel = ScaleRect({kGridX, kGridY, kGridX + kGridSize, kGridY + kGridSize}, PanelDpi());
    DrawEdge(dc, &bevel, BDR_SUNKENOUTER, BF_RECT);
    EndPaint(hwnd, &ps);
}

LRESULT TFrameGestureEditPanel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_COMMAND:
        // Any other command goes on to the base handler.
        if (LOWORD(wParam) != idCbxMonitorPos || HIWORD(wParam) != CBN_SELCHANGE) break;
        // A selection made by Mirror's CB_SETCURSEL is not reported back to the logic.
        if (!mirroring)
            logic.cbxMonitorPosSelect(
                static_cast<int>(SendMessageW(controls.Item(idCbxMonitorPos), CB_GETCURSEL, 0, 0)));
        return 0;
    case WM_DRAWITEM:
        if (DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    }
    return TWin32Panel::WndProc(msg, wParam, lParam);
}

} // namespace fg
