// Until the update check and the companion programs are built: no update is ever started.
#include "UpdatePart.h"

namespace glyphard {
namespace {

class NullUpdatePart final : public IUpdatePart {
public:
    bool Glyphard_Update() override { return false; }
    bool OnCommand(UINT, UINT) override { return false; }
    void OnCompanionReady() override {}
};

}  // namespace

std::unique_ptr<IUpdatePart> CreateUpdatePart(IMainWindowHost&) { return std::make_unique<NullUpdatePart>(); }

}  // namespace glyphard
