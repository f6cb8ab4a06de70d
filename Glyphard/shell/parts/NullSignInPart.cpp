// Until sign-in is built: nobody is ever signed in, and automatic sign-in does not succeed.
#include "SignInPart.h"

namespace glyphard {
namespace {

class NullSignInPart final : public ISignInPart {
public:
    void Attach() override {}
    bool InitOnline() override { return false; }
    void OnSignInButton() override {}
    void OnKeepAliveTimer() override {}
    bool IsSignedIn() const override { return false; }
    std::wstring UserId() const override { return {}; }
    std::wstring MemberIndex() const override { return {}; }
    void UpdateStatus() override {}
    void LoadCatalogue() override {}
    void SignOutAtService() override {}
};

}  // namespace

std::unique_ptr<ISignInPart> CreateSignInPart(IMainWindowHost&) { return std::make_unique<NullSignInPart>(); }

}  // namespace glyphard
