// library-folders COMMAND ...: the folder work of the installer and the uninstaller, with the
// program's own rules and its protected descriptor.
//   check-program FOLDER  whether FOLDER may take the programs; changes nothing
//   program FOLDER        makes FOLDER for the programs, or gives an existing one the descriptor
//   library               makes the missing library folders (the program's start checks the rest)
//   remove FOLDER...      deletes each folder with what it holds, never following a link
// Exit code 0 on success; for the program folder 3 when it is refused, 4 when it holds other
// files, 5 when it could not be made; 1 when something could not be removed; 2 for a wrong call.

#include <windows.h>

#include <string>

#include "installer/ProgramFolder.h"
#include "Glyphard/library/LibraryFolderSetup.h"
#include "Glyphard/library/Win32LibraryFolderSystem.h"
#include "common/win32/FolderSecurity.h"

namespace {

int ExitCodeOf(ProgramFolderState state) {
    switch (state) {
    case ProgramFolderState::kReady: return 0;
    case ProgramFolderState::kRefused: return 3;
    case ProgramFolderState::kHoldsOtherFiles: return 4;
    default: return 5;
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring command = argv[1];
    if ((command == L"check-program" || command == L"program") && argc == 3) {
        return ExitCodeOf(PrepareProgramFolder(argv[2], command == L"program"));
    }
    if (command == L"library" && argc == 2) {
        glyphard::library::Win32LibraryFolderSystem system;
        glyphard::library::CreateMissingLibraryFolders(system);
        return 0;
    }
    if (command == L"remove" && argc >= 3) {
        bool removed = true;
        for (int index = 2; index < argc; ++index) removed = common::DeleteTreeWithoutFollowing(argv[index]) && removed;
        return removed ? 0 : 1;
    }
    return 2;
}
