/*
 * Keeps the configuration window's state as one ControlState per table setting that has a control,
 * and mirrors it into an IConfigView, or into an owned TNoView when none is given. LoadAll walks
 * the whole settings table: it reads each key, writes back its normalized text, puts the value
 * into its control and hands it to the consumers. SaveAll writes only the SavedKeys controls.
 * FormClose hides the window, applies "Start with Windows" through the Run value or the per-user
 * logon task, then saves and reloads. It gathers every failure into one TUserError.
 */
#include "ui/UnitFrmConfig.h"

#include "app/UnitFocusManager.h"
#include "app/UnitFrmDebug.h"
#include "app/UnitLogonTask.h"
#include "app/UnitMisc.h"
#include "platform/Dpi.h"
#include "platform/Errors.h"
#include "platform/IInput.h"
#include "platform/Platform.h"
#include "ui/UnitNoView.h"

namespace fg {

namespace {

std::wstring SettingsPath() {
    return GetDataPath() + kSettingsFile;
}

// Adds a line to a report of failures.
void AddLine(std::wstring& report, const std::wstring& line) {
    // Lines are separated by CRLF only between entries, so a single failure has no leading break.
    if (!report.empty()) report += L"\r\n";
    report += line;
}

// The current user's logon task: each user of the computer has a task of their own.
std::wstring OwnLogonTask() {
    return LogonTaskName(Os().system->UserSid());
}

// The name a failure of the logon task gives it.
std::wstring LogonTaskFailure(const wchar_t* what) {
    return std::wstring(L"Unable to ") + what + L" the logon task \"" + OwnLogonTask() +
           L"\" (Run with administrator rights at logon)";
}

std::wstring QuotedExePath() {
    return L"\"" + Os().system->ExecutablePath() + L"\"";
}

} // namespace

TFrmConfig::TFrmConfig(IConfigView* nativeView)
    : ownView(nativeView ? nullptr : std::make_unique<TNoView<IConfigView>>()),
      view(nativeView ? nativeView : ownView.get()) {
    // The controls start from the table's defaults.
    for (const TSetting& s : SettingsTable()) {
        // Settings without a control get no ControlState; LoadAll still reads and hands them over,
        // with Control returning null for them.
        if (s.control == TSettingControl::scNone) continue;
        const bool bar = s.control == TSettingControl::scTrackBar ||
                         s.control == TSettingControl::scDecimalTrackBar ||
                         s.control == TSettingControl::scChoice;
        // A track bar or choice starts at the position of its default value; a box starts checked
        // (1) when its default is nonzero, otherwise 0.
        controls.push_back({&s, bar ? PositionOf(s, s.byDefault) : (s.byDefault != 0 ? 1 : 0)});
    }
    // Drawn from the default positions, so the picture is valid before any file is read.
    preview = PixelPreview(kDesignDpi);
}

TFrmConfig::~TFrmConfig() = default;

const std::vector<std::wstring>& TFrmConfig::SavedKeys() {
    // Neither WelcomeShown nor the Start with Windows state is listed, so SaveAll never writes
    // them; the latter lives only in the Run key and the logon task.
    static const std::vector<std::wstring> keys = {L"rbFullscreen",
                                                   L"rbScratchpad",
                                                   L"cbMouseCording",
                                                   L"tbFadeTime",
                                                   L"tbXPixel",
                                                   L"tbYPixel",
                                                   L"tbDeltaBias",
                                                   L"tbDistanceBias",
                                                   L"cbEnableHelpPoup",
                                                   L"tbHelpPause",
                                                   L"cbEnableDiagonals",
                                                   L"cbEnabledSuggestions",
                                                   L"cbEnableCorrections",
                                                   L"cbHoldBackRightButton",
                                                   L"cbPreciseCorners",
                                                   L"GestureButton"};
    return keys;
}

void TFrmConfig::CheckConsumers() const {
    fg::CheckConsumers(consumers);
}

TFrmConfig::ControlState* TFrmConfig::Control(const std::wstring& key) {
    for (ControlState& c : controls)
        if (key == c.setting->key) return &c;
    return nullptr;
}

const TFrmConfig::ControlState* TFrmConfig::Control(const std::wstring& key) const {
    // Delegates to the non-const lookup, which only searches and modifies nothing.
    return const_cast<TFrmConfig*>(this)->Control(key);
}

int TFrmConfig::Position(const std::wstring& key) const {
    const ControlState* c = Control(key);
    // An unknown key reads as position 0 and, in Checked, as unchecked.
    return c ? c->value : 0;
}

bool TFrmConfig::Checked(const std::wstring& key) const {
    const ControlState* c = Control(key);
    return c && c->value != 0;
}

TDrawingSubPage TFrmConfig::DrawingSubPage() const {
    if (Checked(L"rbFullscreen")) return TDrawingSubPage::dsFullScreen;
    if (Checked(L"rbScratchpad")) return TDrawingSubPage::dsScratchPad;
    return TDrawingSubPage::dsNone;
}

bool TFrmConfig::Showing() const {
    return view->IsShowing();
}

TPicture TFrmConfig::PixelPreview(int dpi) const {
    TPicture pic(ScaleByDpi(kPixelPreviewWidth, dpi), ScaleByDpi(kPixelPreviewHeight, dpi));
    TRecordingCanvas canvas(pic);
    const int w = pic.Width, h = pic.Height;
    const int x = ScaleByDpi(Position(L"tbXPixel"), dpi);
    const int y = ScaleByDpi(Position(L"tbYPixel"), dpi);
    canvas.SetPen(clBlack, 1, PenStyle::Solid);
    canvas.SetBrush(clWhite, BrushStyle::Solid);
    canvas.Rectangle({0, 0, w, h});
    // The horizontal line is x long and the vertical one y long, both centred; with w = 157 and x
    // = 20, the line runs from 68 to 88 at row h / 2.
    canvas.MoveTo(w / 2 - x / 2, h / 2);
    canvas.LineTo(w / 2 + x / 2, h / 2);
    canvas.MoveTo(w / 2, h / 2 - y / 2);
    canvas.LineTo(w / 2, h / 2 + y / 2);
    return pic;
}

void TFrmConfig::Mirror() {
    view->Mirror();
}

// --- reading and writing ----------------------------------------------------------------------

void TFrmConfig::SetChecked(ControlState& c, bool on) {
    // Radio exclusivity covers every control of kind scRadioButton; unchecking one leaves the
    // others as they are.
    c.value = on ? 1 : 0;
    // The two drawing methods are one group: checking one unchecks the other.
    if (on && c.setting->control == TSettingControl::scRadioButton)
        for (ControlState& other : controls)
            if (&other != &c && other.setting->control == TSettingControl::scRadioButton)
                other.value = 0;
}

void TFrmConfig::PutIntoControl(ControlState& c, double value) {
    switch (c.setting->control) {
    case TSettingControl::scTrackBar:
    case TSettingControl::scDecimalTrackBar:
    case TSettingControl::scChoice:
        // Goes through TrackBarChange so a loaded tbXPixel or tbYPixel redraws the preview, and an
        // unchanged position is skipped.
        TrackBarChange(c.setting->key, PositionOf(*c.setting, value));
        break;
    default:
        SetChecked(c, value != 0);
    }
}

bool TFrmConfig::LoadAll() {
    const std::wstring path = SettingsPath();
    const wchar_t separator = Os().system->DecimalSeparator();
    IFileSystem& files = *Os().files;
    TProfile settings;
    // A file that is there but cannot be read is never written over.
    const bool readable = LoadProfile(files, path, settings);
    bool changed = false;
    bool welcomeShown = true;
    for (const TSetting& s : SettingsTable()) {
        ControlState* c = Control(s.key);
        // A control's key falls back to what the control shows now.
        const double fallback = c ? ValueOfPosition(s, c->value) : s.byDefault;
        const std::wstring text = settings.Read(kSettingsSection, s.key, L"");
        // A missing or unreadable text yields the fallback, so a file without the key keeps the
        // control's current value.
        const double value = ReadSetting(s, text, fallback, separator);
        // Writing the normalized text back adds missing keys and tidies malformed ones; the file
        // is saved once, at the end.
        changed |= KeepIfChanged(settings, s.key, text, FormatSetting(s, value, separator));
        if (c) PutIntoControl(*c, value);
        // Every table setting reaches the consumers, including those with no control.
        HandOver(consumers, s, value);
        // welcomeShown starts true, so the welcome window is shown only when the key is present
        // and reads zero.
        if (std::wstring(s.key) == L"WelcomeShown") welcomeShown = value != 0;
    }
    if (!welcomeShown && ShowWelcome) {
        ShowWelcome();
        // The stored text is given as "0" so that KeepIfChanged always writes "1" here.
        changed |= KeepIfChanged(settings, L"WelcomeShown", L"0", L"1");
    } else if (!welcomeShown) {
        // Not marked as shown: the first start that has the window still shows it.
        AppendLog(L"Welcome window not available yet");
    }
    Mirror();
    // When the file could not be read, short-circuiting skips SaveProfile and the result is false;
    // otherwise it fails only when a needed save fails.
    return readable && (!changed || SaveProfile(files, path, settings));
}

bool TFrmConfig::SaveAll() {
    const std::wstring path = SettingsPath();
    const wchar_t separator = Os().system->DecimalSeparator();
    IFileSystem& files = *Os().files;
    TProfile settings;
    // An unreadable file is never written over; the save reports failure at once.
    if (!LoadProfile(files, path, settings)) return false;
    bool changed = false;
    for (const std::wstring& key : SavedKeys()) {
        // Each saved key is looked up among the controls built from the settings table.
        const ControlState& c = *Control(key);
        const double value = ValueOfPosition(*c.setting, c.value);
        const std::wstring stored = settings.Read(kSettingsSection, key, L"");
        changed |=
            KeepIfChanged(settings, key, stored, FormatSetting(*c.setting, value, separator));
    }
    // Nothing is written when every key already reads as it would be saved.
    return !changed || SaveProfile(files, path, settings);
}

bool TFrmConfig::KeepIfChanged(TProfile& settings, const std::wstring& key,
                               const std::wstring& stored, const std::wstring& text) {
    // A key that already reads as it would be written is left alone: then a start or a close
    // rewrites nothing, however large the file has grown. The others are written together, in
    // one pass over the file.
    if (stored == text) return false;
    settings.Write(kSettingsSection, key, text);
    return true;
}

void TFrmConfig::FormCreate() {
    page = cpGestureMethod;
    LoadSettings();
}

void TFrmConfig::LoadSettings() {
    if (!LoadAll()) throw TUserError(L"Unable to write to " + SettingsPath());
}

void TFrmConfig::SaveSettings() {
    if (!SaveAll()) throw TUserError(L"Unable to write to " + SettingsPath());
}

// LoadAll runs even when SaveAll failed, so the consumers get the file's values again. The
// settings failure and the Start with Windows lines are raised together in one TUserError.
void TFrmConfig::FormClose() {
    view->Hide();
    const std::wstring logon = ApplyStartWithWindows();
    const bool saved = SaveAll();
    const bool loaded = LoadAll();
    std::wstring failures;
    if (!saved || !loaded) failures = L"Unable to write to " + SettingsPath();
    if (!logon.empty()) AddLine(failures, logon);
    if (!failures.empty()) throw TUserError(failures);
}

// --- Start with Windows -------------------------------------------------------------------------

void TFrmConfig::ReadStartWithWindows() {
    ISystem& system = *Os().system;
    std::wstring value, task;
    // The box shows ticked when either the Run value or this user's logon task exists.
    adminAtLogon = system.LogonTask(OwnLogonTask(), task);
    startWithWindows = system.RunValue(kRunValueName, value) || adminAtLogon;
}

void TFrmConfig::cbStartWithWindowsClick(bool checked) {
    startWithWindows = checked;
    // Keeps the rule that adminAtLogon implies startWithWindows; cbAdminAtLogonClick keeps it from
    // the other side.
    if (!checked) adminAtLogon = false;
    Mirror();
}

void TFrmConfig::cbAdminAtLogonClick(bool checked) {
    adminAtLogon = checked;
    if (checked) startWithWindows = true;
    Mirror();
}

std::wstring TFrmConfig::ApplyStartWithWindows() {
    ISystem& system = *Os().system;
    const std::wstring wanted = QuotedExePath();
    std::wstring failures;
    // The logon task first: while it starts a copy, the Run value must not start another.
    const std::wstring taskName = OwnLogonTask();
    std::wstring task;
    // taskStarts tells whether a logon task will start the program after this step; the Run value
    // below depends on it.
    const bool hasTask = system.LogonTask(taskName, task);
    bool taskStarts = hasTask;
    if (startWithWindows && adminAtLogon) {
        // A task left by a copy elsewhere, or an older one that started the program below normal
        // priority, is written anew for this one.
        taskStarts = (hasTask && LogonTaskIsCurrent(task, wanted)) ||
                     system.SetLogonTask(taskName, LogonTaskDefinition(wanted, system.UserSid()));
        if (!taskStarts) {
            failures = LogonTaskFailure(L"make");
            failures += system.Elevated()
                            ? L": the Task Scheduler refused it."
                            : L": making it needs administrator rights. Start Farrowglimmer with "
                              L"\"Run as administrator\" once and tick the box there.";
            taskStarts = hasTask; // an older one may still be there
        }
    } else if (hasTask) {
        // A task that could not be deleted still starts the program, so the Run value is then
        // removed to avoid a second copy.
        taskStarts = !system.DeleteLogonTask(taskName);
        if (taskStarts)
            failures = LogonTaskFailure(L"remove") +
                       (system.Elevated() ? L"" : L": removing it needs administrator rights");
    }

    std::wstring value;
    const bool present = system.RunValue(kRunValueName, value);
    bool run = true;
    // With the box off, or a task starting the program, any Run value is deleted. Otherwise the
    // Run value is set to the quoted path unless it already holds it. For example, a failed task
    // with none before leaves taskStarts false, and the program still starts through the Run
    // value.
    if (!startWithWindows || taskStarts)
        run = !present || system.DeleteRunValue(kRunValueName);
    else // a value left by a copy elsewhere is pointed at this one
        run = (present && value == wanted) || system.SetRunValue(kRunValueName, wanted);
    if (!run)
        AddLine(failures,
                L"Unable to write to the Run key of the current user (Start with Windows)");
    return failures;
}

// --- showing and events -----------------------------------------------------------------------

void TFrmConfig::ShowPage(int index) {
    // An index out of range, such as -1, keeps the current page.
    if (index >= 0 && index < kConfigPageCount) page = index;
    // The Start with Windows state is re-read only when opening, so ticks made while the window is
    // open survive a second ShowPage.
    const bool opening = !view->IsShowing();
    if (opening) {
        TimingMark(L"configuration asked");
        ReadStartWithWindows();
        Mirror();
        view->Show();
        TimingMark(L"configuration painted");
    } else {
        Mirror();
    }
    // The window is brought to the front whether it was just opened or already showing; a null
    // handle skips this.
    if (const HWindow h = view->Handle()) TFocusManager::ForceForeground(h);
    if (opening) TimingMark(L"configuration in front");
}

void TFrmConfig::tvGroupClick(int node) {
    if (node < 0 || node >= kConfigPageCount) return;
    page = node;
    Mirror();
}

void TFrmConfig::TrackBarChange(const std::wstring& key, int position) {
    ControlState* c = Control(key);
    // Unknown keys and unchanged positions return early, so the preview is redrawn only on a real
    // change.
    if (!c || c->value == position) return;
    c->value = position;
    // tbXPixelChange / tbYPixelChange
    if (key == L"tbXPixel" || key == L"tbYPixel") preview = PixelPreview(kDesignDpi);
}

void TFrmConfig::ChoiceChange(const std::wstring& key, int index) {
    ControlState* c = Control(key);
    if (!c) return;
    // The list index is turned into a track-bar position through the setting, then stored like a
    // track-bar move.
    TrackBarChange(key, PositionOf(*c->setting, index));
    Mirror(); // the texts that name the gesture button follow it
}

TConfigButtonTexts TFrmConfig::ButtonTexts() const {
    // The button's name in a sentence, in the help pop-up's text and in the chord's.
    const TGestureButton button = GestureButtonOf(Position(L"GestureButton"));
    // These defaults are the right button's texts; the Right case leaves them untouched.
    const wchar_t *plain = L"the right button", *held = L"right-click", *chord = L"Right Click";
    switch (button) {
    case TGestureButton::Middle:
        plain = held = L"the middle button", chord = L"Middle Click";
        break;
    case TGestureButton::X1:
        plain = held = L"side button 1", chord = L"Side Button 1";
        break;
    case TGestureButton::X2:
        plain = held = L"side button 2", chord = L"Side Button 2";
        break;
    case TGestureButton::Right:
        break;
    }
    // Any button other than the right one is always held back, and its help text says so.
    const bool right = button == TGestureButton::Right;
    return {
        .holdBack = std::wstring(L"Hold back ") + plain + L" while a gesture may be drawn",
        .holdBackHelp =
            right ? L"Programs then never see the right button of a gesture. A right click still "
                    L"reaches them as a click, and a press held still for a moment as a press, so "
                    L"menus and right-drags keep working."
                  : std::wstring(L"Always on for ") + plain +
                        L": programs never see it in a gesture. A click of it still reaches "
                        L"them as a click, and a press held still for a moment as a press.",
        .holdBackAlways = !right,
        .chord = std::wstring(L"[Hold ") + chord + L" + Double Left Click]",
        .helpPopup = std::wstring(L"After moving the mouse in a direction and pausing, with ") +
                     held +
                     L" held, a popup will be displayed showing all mouse gestures that start "
                     L"with that motion.",
    };
}

void TFrmConfig::CheckBoxClick(const std::wstring& key, bool checked) {
    if (ControlState* c = Control(key)) SetChecked(*c, checked);
}

void TFrmConfig::rbFullscreenClick() {
    SetChecked(*Control(L"rbFullscreen"), true);
    Mirror();
}

void TFrmConfig::rbScratchpadClick() {
    SetChecked(*Control(L"rbScratchpad"), true);
    Mirror();
}

void TFrmConfig::lblConfigureHotkeyClick() {
    // Shares the welcome window with LoadAll's first-start check; without it, the click is only
    // logged.
    if (ShowWelcome)
        ShowWelcome();
    else
        AppendLog(L"Welcome window not available yet");
}

} // namespace fg
