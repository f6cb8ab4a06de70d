#pragma once
// The folder chosen for the programs (the folder page or /D=). The main program runs elevated and
// loads its library and writes its documents there, so the folder carries the library folders'
// protected descriptor; a link or a folder another user owns is refused, and so is a folder that
// holds other files, whose rights the installation would otherwise change.

#include <string>

enum class ProgramFolderState {
    kReady,            // made or protected (with `make`), or fit to be (without)
    kRefused,          // a link, a file, or a folder another user owns
    kHoldsOtherFiles,  // neither empty nor what an earlier installation left
    kNotMade,          // the system refused to make it or to set its rights
};

ProgramFolderState PrepareProgramFolder(const std::wstring& folder, bool make);
