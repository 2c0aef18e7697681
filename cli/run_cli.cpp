#include "cli/run_cli.h"

#include <exception>

#include "cli/output_file.h"
#include "cli/scan_arguments.h"
#include "cli/scan_command.h"
#include "cli/usage.h"
#include "core/build_settings.h"
#include "core/failures.h"

namespace tessaline::cli {

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            out << usageText();
            return kExitOk;
        }
        if (args.size() == 1 && args[0] == "--version") {
            out << "tessaline " << kVersion << "\n";
            return kExitOk;
        }
        if (args.empty() || args[0] != "scan") throw UsageError("Expected a command.");
        runScan(parseScanArguments(std::vector<std::string>(args.begin() + 1, args.end())), out,
                err);
        return kExitOk;
    } catch (const UsageError& error) {
        err << "tessaline: " << error.what() << "\n\n" << usageText();
        return kExitUsage;
    } catch (const InputError& error) {
        err << error.what() << "\n";
        return kExitRefused;
    } catch (const ValidationProblem& error) {
        err << error.what() << "\n";
        return kExitRefused;
    } catch (const OutputError& error) {
        err << "tessaline: " << error.what() << "\n";
        return kExitUnexpected;
    } catch (const std::exception& error) {
        err << "Could not analyze these files: " << error.what() << "\n";
        return kExitUnexpected;
    }
}

}  // namespace tessaline::cli
