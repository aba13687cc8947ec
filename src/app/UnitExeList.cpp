/*
 * Reads a per-program list file into lines, answers and flips whether a program is on, and writes
 * the list back. Load keeps the raw bytes beside the decoded lines, so Save can return an
 * untouched file unchanged. Only Toggle marks the list changed, and only then is it re-encoded in
 * the encoding it was read in. A failed read blocks every later Save.
 */
#include "app/UnitExeList.h"

#include "app/UnitFrmDebug.h"
#include "app/UnitMisc.h"
#include "app/UnitSaveFile.h"
#include "app/UnitUtf16.h"
#include "platform/Platform.h"

#include <algorithm>
#include <utility>

namespace fg {

namespace {

void Log(const std::wstring& s) {
    AppendLog(s);
}

} // namespace

TListText DecodeListText(const std::vector<std::uint8_t>& bytes) {
    TFileText decoded = DecodeFileText(bytes);
    return {SplitLines(decoded.text), decoded.encoding};
}

std::vector<std::uint8_t> EncodeListText(const TListText& text) {
    std::wstring all;
    // Every line gets CR LF, the last one included, so a file read without a final break is
    // written back with one.
    for (const std::wstring& line : text.lines)
        all += line + L"\r\n";
    return EncodeFileText(all, text.encoding);
}

void TExeList::Load() {
    IFileSystem& files = *Os().files;
    // When there is no file, the list stays empty and Save writes the empty bytes, which is not a
    // failure.
    if (!files.Exists(path)) return;
    if (!files.ReadAll(path, readBytes)) {
        unreadable = true;
        readBytes.clear();
        Log(L"Unable to read " + path + L"; it is left as it is");
        return;
    }
    text = DecodeListText(readBytes);
}

bool TExeList::Save() {
    if (unreadable) return false;
    IFileSystem& files = *Os().files;
    // A list never read from a file starts as the empty file.
    const std::vector<std::uint8_t> bytes = changed ? EncodeListText(text) : readBytes;
    std::wstring error;
    if (!SaveFileWhole(files, path, bytes, error)) {
        Log(L"Unable to write to " + path + (error.empty() ? L"" : L": " + error));
        return false;
    }
    return true;
}

std::size_t FindExeLine(const std::vector<std::wstring>& lines, const std::wstring& exeName) {
    const std::wstring wanted = AsciiLower(exeName);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line without "=" names no program. "Notepad.EXE=1" matches "notepad.exe".
        const std::size_t eq = lines[i].find(L'=');
        if (eq != std::wstring::npos && AsciiLower(lines[i].substr(0, eq)) == wanted) return i;
    }
    return lines.size();
}

std::size_t TExeList::Find(const std::wstring& exeName) const {
    return FindExeLine(text.lines, exeName);
}

bool TExeList::IsOn(const std::wstring& exeName) const {
    const std::size_t i = Find(exeName);
    // Any non-empty value counts as on: "a.exe=0" is on, while "a.exe=" is off.
    return i < text.lines.size() && text.lines[i].find(L'=') + 1 < text.lines[i].size();
}

void TExeList::Toggle(const std::wstring& exeName) {
    const std::size_t i = Find(exeName);
    if (i == text.lines.size())
        text.lines.push_back(exeName + L"=1");
    else if (IsOn(exeName))
        text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(i));
    else
        text.lines[i] += L"1"; // the line ends in its "="
    changed = true;
}

} // namespace fg
