/*
 * Builds the paths the engine starts with and lends them to it as a plain C structure. The owned
 * settings keep the texts; the view only borrows pointers to them, so the owner has to outlast it.
 */
#include "hosts/shared/engine_settings.h"

namespace tessaline {
namespace {

// The engine's asset bundle folder inside the data folder; the name is the engine's choice.
constexpr std::wstring_view kAssetBundleFolder = L"app_assets";
constexpr std::wstring_view kIcuDataFile = L"icudtl.dat";
constexpr std::wstring_view kApplicationLibraryFile = L"app.so";

#ifdef _WIN32
constexpr wchar_t kPathSeparator = L'\\';
#else
constexpr wchar_t kPathSeparator = L'/';
#endif

std::wstring inFolder(std::wstring_view folder, std::wstring_view name) {
    std::wstring path{folder};
    path += kPathSeparator;
    path += name;
    return path;
}

}  // namespace

OwnedEngineSettings engineSettingsFor(std::wstring_view dataFolder) {
    // On Linux the folder "data" gives "data/app.so" for the application library.
    return {inFolder(dataFolder, kAssetBundleFolder),
            inFolder(dataFolder, kIcuDataFile),
            inFolder(dataFolder, kApplicationLibraryFile),
            std::string{},
            {}};
}

EngineSettings engineSettingsView(const OwnedEngineSettings& settings,
                                  std::vector<const char*>& argumentStorage) {
    // A reused vector would otherwise keep earlier arguments and raise the count.
    argumentStorage.clear();
    for (const std::string& argument : settings.entryPointArguments) {
        argumentStorage.push_back(argument.c_str());
    }
    EngineSettings view{};
    view.assetsPath = settings.assetsPath.c_str();
    view.icuDataPath = settings.icuDataPath.c_str();
    view.applicationLibraryPath = settings.applicationLibraryPath.c_str();
    view.entryPointName = settings.entryPointName.c_str();
    view.entryPointArgumentCount = static_cast<int>(argumentStorage.size());
    // Taken only after the loop, because push_back may move the array.
    view.entryPointArguments = argumentStorage.empty() ? nullptr : argumentStorage.data();
    return view;
}

}  // namespace tessaline
