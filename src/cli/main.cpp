// tessel2-cli: the program's readers, operations and pictures for batch work.
// Exit 0 on success, 1 on a data or file error (one line on stderr naming the
// file and the problem), 2 on a usage error.

#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/cli_support.h"
#include "core/error.h"
#include "core/io/files.h"
#include "core/text/utf8.h"

int main(int argc, char** argv) {
    CLI::App app{"Tessel2 batch tool: inspect, convert and process .ts2 gridded datasets.", "tessel2-cli"};
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "Show the help of every subcommand");
    app.set_version_flag("--version", "tessel2-cli " TESSEL2_VERSION);
    tessel2::cli::speakUsageInUserLanguage(app);

    tessel2::cli::addInfoCommand(app);
    tessel2::cli::addConvertCommand(app);
    tessel2::cli::addOpsCommands(app);
    tessel2::cli::addPlaneCommand(app);
    tessel2::cli::addImportCommand(app);
    tessel2::cli::addViews3dCommands(app);
    tessel2::cli::addStatisticsCommands(app);
    tessel2::cli::addMaskCommand(app);
    tessel2::cli::addContourCommand(app);
    tessel2::cli::addViewshedCommand(app);
    tessel2::cli::addPanoramaCommand(app);
    tessel2::cli::addCommonOptions(app);

    // Interrupted, a command leaves no temporary file behind.
    tessel2::removeTemporariesOnSignals();
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::RequiredError& e) {
        // "A subcommand is required" for a name that is none: say which.
        if (const auto unknown = tessel2::cli::unknownSubcommandError(app))
            app.exit(*unknown);
        else
            app.exit(e);
        return 2;
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    } catch (const tessel2::ChoiceError& e) {
        // Choices judged only once the inputs were read: an output that is an
        // input, a reduction with which the raster does not fit.
        app.exit(tessel2::cli::UsageError(e.japanese(), e.english()));
        return 2;
    } catch (const tessel2::Error& e) {
        tessel2::cli::printError(e);
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "tessel2-cli: " << tessel2::printableText(e.what()) << '\n';
        return 1;
    }
    return 0;
}
