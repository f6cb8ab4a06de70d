#pragma once
// Telling a running copy of our programs from a program that only took one of their names. Any
// program of the session can create a mutex called "Glyphard", or a window of the main window's
// class and title, before ours does. What our programs trust carries an administrator's mark: the
// mutex belongs to the Administrators and only they and the system may open it; a window or a
// process counts only when it runs our program's file with administrator rights.

#include <windows.h>

#include <string>

#include "common/win32/UniqueHandle.h"

namespace common {

enum class NameClaim {
    kClaimed,   // this process holds the name from now on
    kHeldByUs,  // a copy of ours holds it
    kTaken,     // a program that is not ours took it first
    kFailed,    // no mutex could be made for another reason
};

struct ProgramName {
    KernelHandle mutex;  // kept open for as long as the name is to stay this process's (kClaimed)
    NameClaim claim = NameClaim::kFailed;
};

// Creates the named mutex that only administrators and the system may open, or tells who
// holds the name already.
ProgramName ClaimProgramName(const wchar_t* name);

// The full path of the program file a process runs; empty when the process cannot be asked.
std::wstring ProcessImagePath(DWORD processId);

// The process runs the program file `imagePath` (compared as the file system compares names).
bool RunsProgramFile(DWORD processId, const std::wstring& imagePath);

// The process runs the program file `imagePath` with administrator rights.
bool IsOurProgram(DWORD processId, const std::wstring& imagePath);

// Some process, of any rights, runs the program file `imagePath`.
bool ProgramRuns(const std::wstring& imagePath);

}  // namespace common
