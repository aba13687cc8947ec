#include "gestures/UnitGestureStore.h"

#include "app/UnitFrmDebug.h"
#include "app/UnitMisc.h"
#include "app/UnitProfileText.h"
#include "app/UnitSaveFile.h"
#include "platform/Errors.h"
#include "platform/Platform.h"

#include <climits>
#include <cstdint>

namespace fg {

namespace {

wchar_t FoldAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
}

bool SameTextAscii(const wchar_t* a, std::size_t aLen, const std::wstring& b) {
    if (aLen != b.size()) return false;
    for (std::size_t i = 0; i < aLen; ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

// Removes every occurrence of `what` (ignoring case) in one pass from the left; text that a
// removal brings together is not looked at again.
std::wstring RemoveAll(const std::wstring& s, const std::wstring& what) {
    std::wstring out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (i + what.size() <= s.size() && SameTextAscii(s.data() + i, what.size(), what)) {
            i += what.size();
            continue;
        }
        out += s[i++];
    }
    return out;
}

} // namespace

// --- names and texts -------------------------------------------------------------------------

bool IsGestureSection(const std::wstring& name) {
    if (name.empty()) return false;
    const auto wheel = [](wchar_t c) { return c == L'U' || c == L'V'; };
    const wchar_t first = name[0];
    if (!((first >= L'0' && first <= L'9') || (first >= L'A' && first <= L'F') || wheel(first)))
        return false;
    for (std::size_t i = 1; i < name.size(); ++i)
        if ((name[i] < L'0' || name[i] > L'9') && !wheel(name[i])) return false;
    return true;
}

bool HasWheel(const std::wstring& gesture) {
    return gesture.find_first_of(L"UV") != std::wstring::npos;
}

bool BindsWheel(const TGestureFile& file) {
    for (const TGestureBinding& b : file.Bindings())
        if (HasWheel(b.gesture)) return true;
    return false;
}

std::wstring GestureFileName(const std::wstring& exeName) {
    return L"Gestures_" + exeName + L".ini";
}

std::wstring ProgramFromFileName(const std::wstring& fileName) {
    return RemoveAll(RemoveAll(fileName, L"Gestures_"), L".ini");
}

bool IsGlobalGestureFile(const std::wstring& fileName) {
    return SameTextAscii(fileName.data(), fileName.size(), kGlobalGestureFile);
}

bool ProfileFlag(const std::wstring& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    int base = 10;
    if (i < text.size() && text[i] == L'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == L'0' &&
               (text[i + 1] == L'x' || text[i + 1] == L'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        int digit = -1;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (base == 16 && c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (base == 16 && c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        if (digit < 0) return false;
        value = value * base + digit;
        // Beyond 32 bits it is no integer the settings know.
        if (value > (base == 16 ? 0xFFFFFFFFLL : static_cast<long long>(INT_MAX) + negative))
            return false;
    }
    return value != 0;
}

// --- the store -------------------------------------------------------------------------------

TGestureStore::TGestureStore(const TKeystrokeConversions* conversions)
    : keystrokes(conversions ? conversions : &TKeystrokeConversions::Default()) {
    global = LoadGestures(kGlobalGestureFile, false);
}

std::wstring TGestureStore::NormalisedKeystroke(const std::wstring& stored) const {
    try {
        std::wstring normal = keystrokes->ToString(keystrokes->FromString(stored));
        // A conversion that answers nothing would erase the keystroke at the next save.
        return normal.empty() ? stored : normal;
    } catch (const TUserError&) {
        // Kept as stored: failing here would leave the file half read, and the next save of it
        // would drop every binding after this one. Running it reports the error instead.
        AppendLog(L"[FGest] Malformed keystroke kept as stored");
        return stored;
    }
}

std::shared_ptr<const TGestureFile> TGestureStore::Read(const std::wstring& path) const {
    auto file = std::make_shared<TGestureFile>();
    TProfile profile;
    if (!LoadProfile(*Os().files, path, profile)) {
        AppendLog(L"[FGest] Unable to read " + path, true);
        return file;
    }
    const auto value = [&](const std::wstring& section, const std::wstring& key) {
        return profile.Read(section, key, L"").substr(0, kGestureValueBuffer - 1);
    };
    file->disabled = ProfileFlag(value(L"Settings", L"cbDisableAll"));
    for (const std::wstring& name : profile.SectionNames()) {
        if (!IsGestureSection(name)) continue;
        TGestureBinding binding{name, value(name, L"ActionType"), L""};
        if (const std::optional<TActionType> type = binding.Type()) {
            binding.action = value(name, L"Action");
            if (*type == TActionType::atKeystroke)
                binding.action = NormalisedKeystroke(binding.action);
        }
        // A section that comes twice is one binding, read from the first (as the routines do).
        file->Set(binding);
    }
    return file;
}

std::shared_ptr<const TGestureFile> TGestureStore::LoadGestures(const std::wstring& fileName,
                                                                bool quiet) {
    const std::wstring path = GetDataPath() + fileName;
    const std::wstring key = AsciiLower(fileName);
    IFileSystem& files = *Os().files;
    std::shared_ptr<const TGestureFile> file;
    if (const auto it = loaded.find(key); quiet && it != loaded.end()) {
        std::uint64_t stamp = 0;
        if (files.Stamp(path, stamp) && stamp == it->second.stamp) file = it->second.file;
    }
    if (!file) {
        // Taken before reading: a change made while we read shows as a new stamp next time.
        std::uint64_t stamp = 0;
        const bool stamped = files.Stamp(path, stamp);
        file = Read(path);
        NoteWheel(fileName, *file);
        if (stamped)
            loaded[key] = {stamp, file};
        else
            loaded.erase(key); // a missing file is cheap to look for again
    }
    if (IsGlobalGestureFile(fileName)) global = file;
    return file;
}

void TGestureStore::SaveGestures(const std::wstring& fileName, const TGestureFile& file) {
    // The file's stamp cannot be trusted to change with what we write: on a file system with
    // coarse write times a rewrite of the same size keeps it. The next load reads the file.
    loaded.erase(AsciiLower(fileName));
    IFileSystem& files = *Os().files;
    const std::wstring path = GetDataPath() + fileName;
    const bool isGlobal = IsGlobalGestureFile(fileName);
    if (file.Empty() && !file.disabled && !isGlobal) {
        if (files.Exists(path)) files.Delete(path);
        NoteWheel(fileName, file);
        return;
    }
    // Written whole beside the old file and swapped in at once: a write that fails half way
    // leaves the user the file they had.
    const std::wstring fresh = path + L".new";
    std::wstring error;
    if (!WriteFresh(fresh, path, file) || !PutInPlace(files, fresh, path, error)) {
        files.Delete(fresh);
        throw TUserError(L"Unable to write to " + path);
    }
    if (isGlobal) global = std::make_shared<const TGestureFile>(file);
    NoteWheel(fileName, file);
}

void TGestureStore::NoteWheel(const std::wstring& fileName, const TGestureFile& file) {
    const bool before = !wheelFiles.empty();
    if (BindsWheel(file))
        wheelFiles.insert(AsciiLower(fileName));
    else
        wheelFiles.erase(AsciiLower(fileName));
    TellWheelBindings(before);
}

void TGestureStore::TellWheelBindings(bool before) const {
    if (before != !wheelFiles.empty() && wheelBindingsChanged)
        wheelBindingsChanged(!wheelFiles.empty());
}

void TGestureStore::SetWheelBindingsChanged(std::function<void(bool)> changed) {
    wheelBindingsChanged = std::move(changed);
    if (wheelBindingsChanged) wheelBindingsChanged(!wheelFiles.empty());
}

void TGestureStore::NoteWheelFiles(const std::vector<std::wstring>& fileNames) {
    const bool before = !wheelFiles.empty();
    for (const std::wstring& f : fileNames)
        wheelFiles.insert(AsciiLower(f));
    TellWheelBindings(before);
}

bool TGestureStore::WriteFresh(const std::wstring& fresh, const std::wstring& path,
                               const TGestureFile& file) const {
    IFileSystem& files = *Os().files;
    TProfile old;
    LoadProfile(files, path, old);
    TProfile written;
    written.SetEncoding(old.Encoding());
    for (const TGestureBinding& b : file.Bindings()) {
        written.Write(b.gesture, L"ActionType", b.type);
        if (b.Type()) written.Write(b.gesture, L"Action", b.action);
    }
    written.Write(L"Settings", L"cbDisableAll", file.disabled ? L"1" : L"0");
    std::wstring error;
    return files.WriteAll(fresh, written.Bytes(), error);
}

} // namespace fg
