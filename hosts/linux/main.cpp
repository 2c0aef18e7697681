// tessaline_app on Linux: opens the application's window, runs the engine with the
// application library data/app.so beside the program inside it, and ends when the window is
// closed (exit code 0), or at once with 1 when the window or the engine's view cannot be made.
#include <QApplication>
#include <QStringDecoder>
#include <string>
#include <utility>
#include <vector>

#include "hosts/linux/qt_host_window.h"
#include "hosts/shared/engine_settings.h"

namespace {

constexpr wchar_t kDataFolder[] = L"data";  // beside the program
const QString kWindowTitle = QStringLiteral("Tessaline");
// Logical pixels; Qt scales them for the monitor.
constexpr QPoint kWindowOrigin(10, 10);
constexpr QSize kWindowSize(1280, 720);

constexpr int kExitWindowFailed = 1;

// The arguments after the program name as UTF-8 texts. Qt reads the command line in UTF-8; an
// argument that is not valid UTF-8 is passed as an empty text, as the Windows runner does
// with one it cannot convert.
std::vector<std::string> argumentsAfterProgramName(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString text = decoder(QByteArrayView(argv[index]));
        arguments.push_back(decoder.hasError() ? std::string() : text.toStdString());
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before QApplication removes the options it knows from argv.
    std::vector<std::string> arguments = argumentsAfterProgramName(argc, argv);
    QApplication application(argc, argv);
    // Only closing the window ends the run; a dialog of the application closing does not.
    QApplication::setQuitOnLastWindowClosed(false);

    tessaline::OwnedEngineSettings settings = tessaline::engineSettingsFor(kDataFolder);
    settings.entryPointArguments = std::move(arguments);
    tessaline::QtHostWindow window(std::move(settings));
    if (!window.open(kWindowTitle, kWindowOrigin, kWindowSize)) return kExitWindowFailed;
    // 0 after the window closed; 1 when the engine ended the run because the application
    // could not start.
    return QApplication::exec();
}
