// What the analysis receives: the loaded tables by input id and the option values by option id.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/loaded_table.h"

namespace tessaline {

// Option id to value text; holds an entry for every option of the tool.
using OptionValues = std::map<std::string, std::string, std::less<>>;

// Input id to its table; only inputs that have a table are present. Tables are immutable and
// shared, so copying the map for a background run copies no rows.
using TableMap = std::map<std::string, std::shared_ptr<const LoadedTable>, std::less<>>;

}  // namespace tessaline
