#pragma once
// The program's log file: the sink behind WriteLog. Each line is appended with the file opened
// and closed around it, so the file is complete even if the program ends abruptly.

#include <string>

namespace glyphard {

// Starts this run's log: deletes the previous file at `path` (whatever `enabled` says), makes
// the file the sink of WriteLog and writes the first line. With `enabled` false or an empty
// path nothing is ever written and no file is created.
void StartLogFile(const std::wstring& path, bool enabled);

}  // namespace glyphard
