#pragma once

#include <string>

#include "support/shell.h"

namespace tessel2::testing {

// Runs tessel2-cli with the given argument text (already quoted where needed).
inline CliResult runCli(const std::string& arguments) { return runShell(quote(TESSEL2_CLI) + " " + arguments); }

}  // namespace tessel2::testing
