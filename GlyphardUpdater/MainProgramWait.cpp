#include "GlyphardUpdater/MainProgramWait.h"

#include <windows.h>

#include <string>

#include "common/settings/AppFileNames.h"
#include "common/settings/ModulePath.h"
#include "common/settings/ProgramInstance.h"
#include "common/io/FileSystem.h"

using common::JoinPath;
using common::ProgramFolder;
using common::ProgramRuns;
using common::kMainProgramName;

namespace glyphard::updater {

bool WaitForMainProgramToEnd(std::chrono::milliseconds limit) {
    const std::wstring mainProgram = JoinPath(ProgramFolder(), kMainProgramName);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (!ProgramRuns(mainProgram)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        ::Sleep(100);
    }
}

}  // namespace glyphard::updater
