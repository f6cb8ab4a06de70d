#include "LibraryFolderSetup.h"

namespace glyphard::library {

LibraryFolders InitFolders(ILibraryFolderSystem& system) {
    LibraryFolders folders = MakeLibraryFolders(system.CommonAppData(), system.TempFolder());
    system.CreateFolder(folders.packageBase, true);
    system.CreateFolder(folders.packageStore, true);
    system.CreateFolder(folders.catalogueBase, true);
    bool moved = false;
    if (system.FolderExists(folders.oldCatalogueStore)) {
        // The old folder goes only once its fonts have arrived; a failed move keeps them there
        // for the next start.
        moved = system.MoveFolder(folders.oldCatalogueStore, folders.catalogueStore) &&
                !system.FolderExists(folders.oldCatalogueStore);
        if (moved) system.DeleteFolder(folders.oldCatalogueParent);
    }
    if (!moved) system.CreateFolder(folders.catalogueStore, true);
    system.CreateFolder(folders.downloadFolder, false);
    return folders;
}

}  // namespace glyphard::library
