// Runs what a gesture is bound to, in the program the gesture was drawn over. It owns every step
// around the keys: the release may have opened that program's context menu or left the
// foreground with nobody, the scratchpad may stand in front, and the bound keys must wait for
// the configured pause; and a gesture that ran nothing leaves no menu its release opened.
#pragma once

#include "vocabulary/UnitGestureBinding.h"

#include <cstdint>
#include <functional>
#include <string>

namespace fg {

class IDrawingPad;
class TKeystrokeConversions;
class TPaste;
class TTargetFocus;
class TfrmDummyWatchForExplorerPopup;

struct TActionRunnerParts {
    IDrawingPad& pad;
    TPaste& sender;
    TTargetFocus& target; // the program as it was at the press
    TfrmDummyWatchForExplorerPopup& watch;
    const TKeystrokeConversions& keystrokes;
    // Whether the gesture's press and release were kept from every program (the right-button
    // gate's); none: they never are.
    std::function<bool()> releaseWithheld = {};
};

class TActionRunner {
  public:
    explicit TActionRunner(const TActionRunnerParts& parts);
    TActionRunner(const TActionRunner&) = delete;
    TActionRunner& operator=(const TActionRunner&) = delete;

    // A drawn gesture has been let go: puts right what its release did to the target program,
    // starts the watch for the shell's menu and moves the scratchpad aside. A release that was
    // kept from every program did nothing there: then the target only needs to be in front, and
    // a binding of one keystroke runs at once, without the pause and as one batch of input,
    // unless the user chose a pause of their own or the target had to be brought to the front
    // (it may not take keys yet): then the pause comes first. A list of keystrokes keeps the
    // sender's pace between its entries (one may open a window that the next types into).
    void BeginGesture();
    // After the gesture's binding ran (ran) or nothing did: a gesture is no right click, so a
    // menu its release opened goes, now or as soon as it shows.
    void EndGesture(bool ran);
    // Runs a binding: the pause, the target in front, then its keys one after another or its
    // program. Raises TUserError for a binding without an action, or a malformed keystroke.
    void Run(const TGestureBinding& binding);

    // Whether the gesture being drawn or run never reached a program: no menu of its release
    // can come, so nothing has to wait for one.
    bool ReleaseWithheld() const;

    // Settings: ms before every action; off until the configuration hands over "defaults.ini".
    int ExecutePause = 0;
    // The settings' default for it: a pause left at the default only waits for what the release
    // did, so a release no program saw needs none.
    static constexpr int kDefaultExecutePause = 100;

    IDrawingPad& Pad() const { return parts.pad; }
    TTargetFocus& Target() const { return parts.target; }
    TfrmDummyWatchForExplorerPopup& Watch() const { return parts.watch; }
    const TKeystrokeConversions& Keystrokes() const { return parts.keystrokes; }

    // Why the program of the last binding run started nothing; empty when it started, or the
    // binding was no program.
    const std::wstring& StartFailure() const { return startFailure; }

  private:
    static constexpr std::uint32_t kNotTried = 0xFFFFFFFF;
    // Starts a program action's program (its path field as stored): 0, the system's error code,
    // or kNotTried.
    std::uint32_t StartProgram(const std::wstring& stored, const std::wstring& parameters,
                               bool withParameters);

    TActionRunnerParts parts;
    bool inGesture = false;
    bool withheld = false;    // the gesture in progress is one whose release reached no program
    bool targetMoved = false; // and its target had to be given the foreground back
    std::wstring startFailure;
};

} // namespace fg
