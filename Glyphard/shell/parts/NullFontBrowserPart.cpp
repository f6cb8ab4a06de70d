// Until the font browser is built: no tree, no list, no pass; commands are not handled.
#include "FontBrowserPart.h"

namespace glyphard {
namespace {

class NullFontBrowserPart final : public IFontBrowserPart {
public:
    void Attach() override {}
    void ClearTree() override {}
    void LoadLibrary(bool) override {}
    bool PassRunning() const override { return false; }
    void OnFontPageShown() override {}
    void FillFontList() override {}
    void OnSearchEnter() override {}
    void OnSizeEnter() override {}
    bool OnCommand(UINT, UINT) override { return false; }
    void OnActiveTypeChanged() override {}
    bool WantsHandCursor(POINT) const override { return false; }
    void OnClosing() override {}
};

}  // namespace

std::unique_ptr<IFontBrowserPart> CreateFontBrowserPart(IMainWindowHost&) {
    return std::make_unique<NullFontBrowserPart>();
}

}  // namespace glyphard
