// The gesture files on disk: the one place that reads and writes them, only through the profile
// routines, and keeps the last reading of each while the file is unchanged.
#pragma once

#include "actions/UnitFrmHotKey.h"
#include "gestures/UnitGestureFile.h"
#include "vocabulary/UnitGestureBinding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fg {

// The global file; per-program files are named by GestureFileName.
constexpr const wchar_t* kGlobalGestureFile = L"Gestures.ini";
// Gesture values are read as through a buffer of this many characters: a longer one is cut.
constexpr std::size_t kGestureValueBuffer = 2048;

// "[0-9A-FUV][0-9UV]*": the section names that hold gestures (U and V the wheel's notches).
bool IsGestureSection(const std::wstring& name);
std::wstring GestureFileName(const std::wstring& exeName);
std::wstring ProgramFromFileName(const std::wstring& fileName);
bool IsGlobalGestureFile(const std::wstring& fileName);
// A profile flag: any integer other than 0 is true; no integer at all is false.
bool ProfileFlag(const std::wstring& text);
// Whether a gesture string holds a notch of the wheel.
bool HasWheel(const std::wstring& gesture);
// Whether a file binds a gesture that does.
bool BindsWheel(const TGestureFile& file);

// What the scan of gesture files and running programs found.
struct TScanLists {
    std::vector<std::wstring> inis;      // per-program gesture files (names without folder)
    std::vector<std::wstring> progs;     // executables of the visible windows, top first
    std::vector<std::wstring> wheelInis; // the gesture files, the global one too, binding the wheel
};

class TGestureStore {
  public:
    explicit TGestureStore(const TKeystrokeConversions* keystrokes = nullptr);
    TGestureStore(const TGestureStore&) = delete;
    TGestureStore& operator=(const TGestureStore&) = delete;

    // The file fileName of the data folder as it is now (a missing file has no bindings). A quiet
    // load reuses this store's last reading of the file while the file's stamp is unchanged; the
    // others always read it. Keystrokes come back in their normal form.
    std::shared_ptr<const TGestureFile> LoadGestures(const std::wstring& fileName, bool quiet);
    // Writes file to fileName, or deletes a per-program file left with no binding and no disable
    // flag. Raises TUserError "Unable to write to <path>" when the file cannot be written; the
    // old file then stays as it was.
    void SaveGestures(const std::wstring& fileName, const TGestureFile& file);
    // The global file as it was last loaded or saved; loaded when the store is made.
    const std::shared_ptr<const TGestureFile>& Global() const { return global; }

    const TKeystrokeConversions& Keystrokes() const { return *keystrokes; }

    // Whether any gesture file binds a gesture with the wheel: told when that changes (and once
    // when set), so that the wheel is watched only then. What the store reads and saves keeps it
    // current: the global file at start, a program's file at the first press over it (before
    // the wheel can be turned in that gesture); NoteWheelFiles hands over the Edit Gestures
    // window's scan of every file.
    void SetWheelBindingsChanged(std::function<void(bool any)> changed);
    void NoteWheelFiles(const std::vector<std::wstring>& fileNames);

  private:
    std::wstring NormalisedKeystroke(const std::wstring& stored) const;
    std::shared_ptr<const TGestureFile> Read(const std::wstring& path) const;
    // Writes the file whole at `fresh`, in the encoding of the file at `path` it is to replace
    // while that encoding holds every value (a new file: plain text while every value is ASCII).
    bool WriteFresh(const std::wstring& fresh, const std::wstring& path,
                    const TGestureFile& file) const;

    // The last reading of each file, reused by quiet loads while the file's stamp is unchanged:
    // reading a file of a thousand bindings again at every dispatch would cost every gesture.
    struct TLoadedFile {
        std::uint64_t stamp = 0;
        std::shared_ptr<const TGestureFile> file;
    };
    std::map<std::wstring, TLoadedFile> loaded;
    std::shared_ptr<const TGestureFile> global;
    void NoteWheel(const std::wstring& fileName, const TGestureFile& file);
    // Tells wheelBindingsChanged when "any file binds the wheel" is no longer `before`.
    void TellWheelBindings(bool before) const;
    std::set<std::wstring> wheelFiles; // lower case
    std::function<void(bool)> wheelBindingsChanged;

    const TKeystrokeConversions* keystrokes;
};

} // namespace fg
