#pragma once
// Where the data file lies: cron jobs and archive files name it in GANDELOR_DATA, everybody else
// keeps GANDELOR.DAT in the current directory.

#include <filesystem>

namespace gandelor {

std::filesystem::path DataFilePath();

}  // namespace gandelor
