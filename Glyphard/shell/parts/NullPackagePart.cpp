// Until package installation and removal are built: nothing is installed or removed.
#include "PackagePart.h"

namespace glyphard {
namespace {

class NullPackagePart final : public IPackagePart {
public:
    void Attach() override {}
    void ClearList() override {}
    void LoadList() override {}
    LRESULT RemoveSelected() override { return 0; }
    void InstallPackageFile(const std::wstring&) override {}
    void ChoosePackageFile() override {}
    LRESULT OnDeviceChange(WPARAM, LPARAM) override { return TRUE; }
};

}  // namespace

std::unique_ptr<IPackagePart> CreatePackagePart(IMainWindowHost&) { return std::make_unique<NullPackagePart>(); }

}  // namespace glyphard
