// The resources of tessaline_app.exe, read from the file as Windows reads them.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "tests/hosts/windows/wine/host_test.h"
#include "tests/hosts/windows/wine/test_log.h"

namespace tessaline::test {
namespace {

// Checks the icon group, the manifest and the version information of the built program without
// running it. The icon and manifest tests map the file as data through appAsData and copy single
// resources out with resourceBytes. The version tests read one block through versionBlock and
// query texts or the fixed part from it. Each test opens the file anew, so they share no state and
// can run in any order.
constexpr WORD kAppIconId = 101;
constexpr WORD kEnglishUnitedStates = 0x0409;
constexpr WORD kWesternCodePage = 1252;

#pragma pack(push, 2)
// One image of an icon group as the resource stores it.
struct IconGroupEntry {
    BYTE width;  // 0 stands for 256
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    // Packed to 2 bytes, an entry is 14 bytes long. With default alignment it would be padded to
    // 16, and the entries after the first would be read from wrong offsets.
    WORD id;
};
// These 6 bytes are followed directly by `count` entries.
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

std::wstring appPath() { return testFolder() + L"tessaline_app.exe"; }

// Lets a unique_ptr hold the module handle, so the file is released on every way out of a test,
// including the early returns.
struct ModuleCloser {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser>;

// Loaded as data, the program's code is not run and its imports are not resolved, so the other
// libraries play no part in these tests.
Module appAsData() {
    return Module(LoadLibraryExW(appPath().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

// Returns a copy, because the locked data belongs to the module and is valid only while that stays
// loaded. A resource that is not found gives an empty string.
std::string resourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC resource = FindResourceW(module, name, type);
    if (resource == nullptr) return {};
    const void* data = LockResource(LoadResource(module, resource));
    return std::string(static_cast<const char*>(data), SizeofResource(module, resource));
}

// Counts through the pointer passed as the last argument. Returning TRUE keeps the enumeration
// going; FALSE would stop it at the first name and hide a second manifest.
BOOL CALLBACK countName(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

void iconGroupHasEverySizeAt32Bits(Expectations& expect) {
    Module app = appAsData();
    const std::string group = resourceBytes(app.get(), MAKEINTRESOURCEW(kAppIconId), RT_GROUP_ICON);
    expect.that(group.size() >= sizeof(IconGroupHeader), "icon group 101 exists");
    if (group.size() < sizeof(IconGroupHeader)) return;
    IconGroupHeader header{};
    // The bytes are copied into a real structure, since the string's buffer is plain characters
    // and promises no alignment for one.
    std::copy_n(group.data(), sizeof header, reinterpret_cast<char*>(&header));
    std::set<int> sizes;
    for (WORD index = 0; index < header.count; ++index) {
        IconGroupEntry entry{};
        // The third image, index 2, starts at 6 + 2 * 14 = 34.
        const std::size_t offset = sizeof header + index * sizeof entry;
        // The count comes from the resource itself, so it is not relied on to stay within the
        // bytes that were read.
        if (offset + sizeof entry > group.size()) break;
        std::copy_n(group.data() + offset, sizeof entry, reinterpret_cast<char*>(&entry));
        const int side = entry.width == 0 ? 256 : entry.width;
        expect.equal(entry.bitsPerPixel, 32,
                     "bits per pixel of the " + std::to_string(side) + " px image");
        expect.equal(entry.width, entry.height, "a square image");
        sizes.insert(side);
    }
    // The sets must be equal, so an additional size fails as well as a missing one; a size that
    // occurs twice counts once.
    expect.that(sizes == std::set<int>{16, 24, 32, 48, 64, 128, 256},
                "images of 16, 24, 32, 48, 64, 128 and 256 px");
    // The group only describes the images; this makes Windows decode one of them.
    expect.that(
        LoadImageW(app.get(), MAKEINTRESOURCEW(kAppIconId), IMAGE_ICON, 256, 256, 0) != nullptr,
        "the 256 px image loads");
}

void manifestAsksForTheRightSettings(Expectations& expect) {
    Module app = appAsData();
    int manifests = 0;
    EnumResourceNamesW(app.get(), RT_MANIFEST, countName, reinterpret_cast<LONG_PTR>(&manifests));
    expect.equal(manifests, 1, "manifest resources (a second one would be ignored)");
    // For a program, Windows takes the manifest from resource ID 1.
    const std::string manifest = resourceBytes(app.get(), MAKEINTRESOURCEW(1), RT_MANIFEST);
    for (const char* part : {"level=\"asInvoker\"", "uiAccess=\"false\"", ">PerMonitorV2<",
                             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
        expect.that(manifest.find(part) != std::string::npos, std::string("manifest has ") + part);
    }
}

// The query names the string table by language and code page in hexadecimal: 0409 is U.S. English
// and 04e4 is 1252, the pair that the translation entry must also give. A missing text returns
// "(none)", which then appears in the failure message.
std::string versionText(const std::string& block, const wchar_t* name) {
    std::wstring query = L"\\StringFileInfo\\040904e4\\";
    query += name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0)
        return "(none)";
    return utf8(static_cast<const wchar_t*>(value));
}

// Asks for the size first and then fills a string of that size. An empty result means that the
// file has no version information or that reading it failed.
std::string versionBlock() {
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(appPath().c_str(), &unused);
    std::string block(size, '\0');
    if (size == 0 || !GetFileVersionInfoW(appPath().c_str(), 0, size, block.data())) return {};
    return block;
}

void versionBlockHasTheProductTexts(Expectations& expect) {
    const std::string block = versionBlock();
    expect.that(!block.empty(), "version information exists");
    if (block.empty()) return;
    const struct {
        const wchar_t* name;
        const char* text;
    } texts[] = {{L"CompanyName", "Kelvora"},
                 {L"FileDescription", "Tessaline by Kelvora"},
                 {L"FileVersion", "1.0.3+4"},
                 {L"InternalName", "tessaline_app"},
                 {L"OriginalFilename", "tessaline_app.exe"},
                 {L"ProductName", "Tessaline"},
                 {L"ProductVersion", "1.0.3+4"}};
    for (const auto& [name, text] : texts)
        expect.equal(versionText(block, name), std::string(text), utf8(name));
    expect.that(versionText(block, L"LegalCopyright").find("Kelvora") != std::string::npos,
                "LegalCopyright names the maker");

    WORD* translation = nullptr;
    UINT length = 0;
    const bool hasTranslation = VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                                               reinterpret_cast<void**>(&translation), &length);
    // The length is in bytes, and one pair of language and code page takes 4. It is checked before
    // the pair is read.
    expect.that(hasTranslation && length >= 2 * sizeof(WORD) &&
                    translation[0] == kEnglishUnitedStates && translation[1] == kWesternCodePage,
                "translation U.S. English, code page 1252");
}

void fixedVersionIsAnApplicationFor32BitWindows(Expectations& expect) {
    const std::string block = versionBlock();
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (block.empty() ||
        !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) {
        expect.fail("fixed version information exists");
        return;
    }
    // MAKELONG takes the low word first, so MAKELONG(0, 1) is 0x00010000, version 1.0, and
    // MAKELONG(4, 3) is 0x00030004, the ".3.4" part.
    expect.equal(fixed->dwFileVersionMS, DWORD{MAKELONG(0, 1)}, "file version 1.0");
    expect.equal(fixed->dwFileVersionLS, DWORD{MAKELONG(4, 3)}, "file version .3.4");
    expect.equal(fixed->dwProductVersionMS, DWORD{MAKELONG(0, 1)}, "product version 1.0");
    expect.equal(fixed->dwProductVersionLS, DWORD{MAKELONG(4, 3)}, "product version .3.4");
    expect.equal(fixed->dwFileOS, DWORD{VOS__WINDOWS32}, "operating system");
    expect.equal(fixed->dwFileType, DWORD{VFT_APP}, "file type");
}

}  // namespace

std::vector<HostTest> resourceTests() {
    return {
        {"resources: icon group 101 holds every size at 32 bits", iconGroupHasEverySizeAt32Bits},
        {"resources: the one manifest asks for asInvoker, PerMonitorV2 and Windows 10",
         manifestAsksForTheRightSettings},
        {"resources: version block 040904e4 has the product texts", versionBlockHasTheProductTexts},
        {"resources: fixed version 1.0.3.4, application, 32-bit Windows",
         fixedVersionIsAnApplicationFor32BitWindows}};
}

}  // namespace tessaline::test
