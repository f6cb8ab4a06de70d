// Until the settings and about dialogs are built: their buttons open nothing, and the
// start-with-Windows option is left as it is.
#include "ShellDialogsPart.h"

namespace glyphard {
namespace {

class NullShellDialogsPart final : public IShellDialogsPart {
public:
    void RunSettings() override {}
    INT_PTR RunAbout() override { return IDCANCEL; }
    void ApplyAutoStart() override {}
};

}  // namespace

std::unique_ptr<IShellDialogsPart> CreateShellDialogsPart(IMainWindowHost&) {
    return std::make_unique<NullShellDialogsPart>();
}

}  // namespace glyphard
