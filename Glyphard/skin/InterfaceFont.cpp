#include "Glyphard/skin/InterfaceFont.h"

#include <map>
#include <mutex>
#include <utility>

#include "Glyphard/res/resource.h"

namespace glyphard::skin {
namespace {

struct Typeface {
    std::span<const BYTE> regular;
    Gdiplus::PrivateFontCollection* collection = nullptr;  // kept until the process ends
    Gdiplus::FontFamily* family = nullptr;
    bool loaded = false;
};

// The span points straight into the loaded module, so nothing is copied or freed. Any failed step
// gives an empty span.
std::span<const BYTE> ResourceBytes(UINT id) {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(id), L"GHFONT");
    if (resource == nullptr) return {};
    HGLOBAL loaded = ::LoadResource(module, resource);
    const auto* bytes = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    if (bytes == nullptr) return {};
    return {bytes, ::SizeofResource(module, resource)};
}

Typeface& TheTypeface() {
    static Typeface typeface;
    static std::once_flag once;
    std::call_once(once, [] {
        ProcessGdiPlus();
        typeface.regular = ResourceBytes(IDR_INTERFACE_FONT);
        // Without the regular face nothing is set up, and call_once does not try again. A missing
        // bold face is merely skipped below.
        if (typeface.regular.empty()) return;
        typeface.collection = new Gdiplus::PrivateFontCollection();
        for (UINT id : {IDR_INTERFACE_FONT, IDR_INTERFACE_FONT_BOLD}) {
            std::span<const BYTE> bytes = ResourceBytes(id);
            if (bytes.empty()) continue;
            DWORD installed = 0;
            ::AddFontMemResourceEx(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), nullptr,
                                   &installed);
            typeface.collection->AddMemoryFont(bytes.data(), static_cast<INT>(bytes.size()));
        }
        if (typeface.collection->GetFamilyCount() > 0) {
            INT found = 0;
            typeface.family = new Gdiplus::FontFamily();
            // Takes just the first family; regular and bold are then told apart by style.
            typeface.collection->GetFamilies(1, typeface.family, &found);
            if (found == 0) {
                delete typeface.family;
                typeface.family = nullptr;
            }
        }
        // Says only that the regular resource was found. The family may still be null, so
        // InterfaceFont tests it separately.
        typeface.loaded = true;
    });
    return typeface;
}

}  // namespace

ULONG_PTR ProcessGdiPlus() {
    static ULONG_PTR token = [] {
        ULONG_PTR started = 0;
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&started, &input, nullptr);
        return started;
    }();
    return token;
}

bool LoadInterfaceTypeface() { return TheTypeface().loaded; }

std::span<const BYTE> InterfaceFontBytes() { return TheTypeface().regular; }

// The cache owns the fonts, so callers must not delete them. A fallback is stored under the style
// that was asked for.
Gdiplus::Font* InterfaceFont(float pixels, INT style) {
    static std::mutex guard;
    static std::map<std::pair<float, INT>, Gdiplus::Font*> fonts;  // kept until the process ends
    std::lock_guard<std::mutex> lock(guard);
    auto& slot = fonts[{pixels, style}];
    if (slot != nullptr) return slot;

    Typeface& typeface = TheTypeface();
    if (typeface.family != nullptr) {
        // Drops bold first, then everything else: bold italic (3) is tried as italic (2), then as
        // regular (0).
        INT available = typeface.family->IsStyleAvailable(style) ? style : (style & ~Gdiplus::FontStyleBold);
        if (!typeface.family->IsStyleAvailable(available)) available = Gdiplus::FontStyleRegular;
        slot = new Gdiplus::Font(typeface.family, pixels, available, Gdiplus::UnitPixel);
    }
    // A Font object can exist and still have failed, so its status is checked as well as the
    // pointer.
    if (slot == nullptr || slot->GetLastStatus() != Gdiplus::Ok) {
        delete slot;
        slot = new Gdiplus::Font(Gdiplus::FontFamily::GenericSansSerif(), pixels, style, Gdiplus::UnitPixel);
    }
    return slot;
}

}  // namespace glyphard::skin
