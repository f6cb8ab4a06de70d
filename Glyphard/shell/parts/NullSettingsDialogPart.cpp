// Until the settings dialog is built: its button opens nothing, and the start-with-Windows
// option is left as it is.
#include "SettingsDialogPart.h"

namespace glyphard {
namespace {

class NullSettingsDialogPart final : public ISettingsDialogPart {
public:
    void RunSettings() override {}
    void ApplyAutoStart() override {}
};

}  // namespace

std::unique_ptr<ISettingsDialogPart> CreateSettingsDialogPart(IMainWindowHost&) {
    return std::make_unique<NullSettingsDialogPart>();
}

}  // namespace glyphard
