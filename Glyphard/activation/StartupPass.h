#pragma once
// The registration pass that runs whenever the library is loaded: every font of the tree's
// packages is remembered in the library, and those marked active are registered.
//
// The work is split by thread. The worker (StartupPass::RegisterAll) makes the registered copies
// and adds them to the system font table, and reports what happened to each font; it reads no
// table of the library. The main thread applies each report (ApplyPassReport) as the reports
// arrive: it alone writes the library's tables. Free of windows: LoadFontThread runs the worker
// and carries the reports across.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/library/PackageNode.h"

namespace glyphard::activation {

enum class PassFontResult : std::uint8_t {
    kCounted,       // inactive: only counted
    kAdded,         // added to the system font table now
    kAlreadyAdded,  // its file was registered before (for this or another package)
    kFailed,        // could not be registered: switched off in the library
};

struct PassReport {
    std::uint32_t package = 0;  // index into the pass's packages
    std::uint32_t font = 0;     // index into that package's fonts
    PassFontResult result = PassFontResult::kCounted;
    std::wstring path;  // kAdded: the registered copy
};

// Where the worker's reports go; called on the worker.
class IPassReports {
public:
    virtual ~IPassReports() = default;
    virtual void Report(PassReport report) = 0;
    // The program closes or the user signs out: stop before the next font.
    virtual const std::atomic<bool>& Cancelled() const = 0;
};

using PassPackages = std::vector<std::shared_ptr<const library::PackageNode>>;

class StartupPass {
public:
    // `registeredFiles`: the FILENAMEs registered when the pass started (a copy: the worker
    // never reads the library's tables).
    StartupPass(FontRegistrationEngine& registration, std::unordered_set<std::wstring> registeredFiles)
        : m_registration(registration), m_registeredFiles(std::move(registeredFiles)) {}

    // Every font of the packages in order, then one font-change announcement. Returns the number
    // of packages handled completely (fewer when cancelled).
    std::size_t RegisterAll(const PassPackages& packages, IPassReports& reports);

private:
    PassFontResult LoadFont(const library::_FontInfo& font, std::wstring& path, const std::atomic<bool>& cancel,
                            bool& cancelled);

    FontRegistrationEngine& m_registration;
    std::unordered_set<std::wstring> m_registeredFiles;
};

// The FILENAMEs of the library's registered fonts, for a new pass.
std::unordered_set<std::wstring> RegisteredFiles(const library::CPackage& library);

// Main thread: the per-font step's bookkeeping. The font joins LoadedFontTable and its map; a
// registration is recorded; a font that failed is switched off and logged.
void ApplyPassReport(library::CPackage& library, const library::_FontInfo& font, const PassReport& report);

// Main thread, after the pass: a package font switched off whose file another package
// registered reads active too, as its file is in the system.
void MarkSharedFilesActive(library::CPackage& library);

// The same in steps, so that the window answers between them over a large library. No package
// font may be added between the steps (the pass still holds the library's queue).
class SharedFileMarking {
public:
    explicit SharedFileMarking(library::CPackage& library);
    // Looks at no more than `count` fonts; true once all have been seen.
    bool Step(std::size_t count);

private:
    const library::RegisteredFontMap& registered_;
    library::FontMap::iterator next_;
    library::FontMap::iterator end_;
};

}  // namespace glyphard::activation
