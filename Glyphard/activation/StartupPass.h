#pragma once
// The registration pass that runs whenever the library is loaded: every font of the tree's
// packages is remembered in the library, and those marked active are registered. Free of
// windows: LoadFontThread runs it on its worker, and reports through IPassProgress.

#include <cstddef>
#include <string>
#include <vector>

#include "FontRegistrationEngine.h"
#include "library/PackageNode.h"

class IPassProgress {
public:
    virtual ~IPassProgress() = default;
    // A font was registered; its face becomes the item text and the last registered face.
    virtual void FontRegistered(const std::wstring& face) = 0;
    // One more font is done.
    virtual void Advance() = 0;
    // The program is closing: stop before the next font.
    virtual bool Cancelled() const = 0;
};

class StartupPass {
public:
    StartupPass(CPackage& library, FontRegistrationEngine& registration)
        : m_library(library), m_registration(registration) {}

    // The per-font step: the font joins LoadedFontTable and its map; when its ACTIVE is "1" it
    // is registered. A font that cannot be registered is switched off in the library, logged,
    // and not counted.
    bool LoadFont(const _FontInfo& font, IPassProgress& progress);
    // Every font of the packages in order, then one font-change announcement, then the package
    // fonts switched off whose file another package registered are marked active. Returns the
    // number of packages handled completely (fewer when cancelled).
    std::size_t RegisterAll(const std::vector<const PackageNode*>& packages, IPassProgress& progress);

private:
    void MarkSharedFilesActive();

    CPackage& m_library;
    FontRegistrationEngine& m_registration;
};
