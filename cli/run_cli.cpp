/*
 * Picks a command by the first argument, hands it the rest, and turns what it throws into a
 * message on err and an exit code. A command that returns normally gives kExitOk, whatever it
 * found. Text already written to out before an exception stays there.
 */
#include "cli/run_cli.h"

#include <exception>

#include "cli/output_file.h"
#include "cli/review_command.h"
#include "cli/scan_arguments.h"
#include "cli/scan_command.h"
#include "cli/usage.h"
#include "core/build_settings.h"
#include "core/failures.h"

namespace tessaline::cli {

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        // Accepted only as the sole argument: "scan --help" goes to parseScanArguments, which
        // refuses it as an unknown option.
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            out << usageText();
            return kExitOk;
        }
        if (args.size() == 1 && args[0] == "--version") {
            out << "tessaline " << kVersion << "\n";
            return kExitOk;
        }
        // begin() + 1 is undefined on an empty vector, so no arguments give an empty rest and then
        // the UsageError below.
        const std::vector<std::string> rest(args.empty() ? args.end() : args.begin() + 1,
                                            args.end());
        if (!args.empty() && args[0] == "scan") {
            runScan(parseScanArguments(rest), out, err);
        } else if (!args.empty() && args[0] == "review") {
            runReview(rest, out);
        } else {
            throw UsageError("Expected a command.");
        }
        return kExitOk;
    } catch (const UsageError& error) {
        // The first matching handler wins, so the std::exception one has to stay last.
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
