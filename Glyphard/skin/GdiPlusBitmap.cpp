#include "Glyphard/skin/GdiPlusBitmap.h"

#include <objidl.h>

#include <cstring>

namespace glyphard {

bool CGdiPlusBitmapResource::LoadFromResource(UINT id, const wchar_t* type, HMODULE module) {
    Release();
    if (module == nullptr) module = ::GetModuleHandleW(nullptr);
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (resource == nullptr) return false;
    const DWORD size = ::SizeofResource(module, resource);
    HGLOBAL loaded = ::LoadResource(module, resource);
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (size == 0 || bytes == nullptr) return false;

    buffer_ = ::GlobalAlloc(GMEM_MOVEABLE, size);
    void* copy = buffer_ != nullptr ? ::GlobalLock(buffer_) : nullptr;
    if (copy == nullptr) {
        Release();
        return false;
    }
    std::memcpy(copy, bytes, size);
    IStream* stream = nullptr;
    // The stream does not free the block: it belongs to this object.
    if (::CreateStreamOnHGlobal(buffer_, FALSE, &stream) == S_OK) {
        bitmap_.reset(Gdiplus::Bitmap::FromStream(stream));
        stream->Release();
    }
    // FromStream can return an object for bytes it failed to decode, so its status is tested as
    // well.
    if (bitmap_ == nullptr || bitmap_->GetLastStatus() != Gdiplus::Ok) {
        Release();
        return false;
    }
    return true;
}

void CGdiPlusBitmapResource::Release() {
    // The bitmap goes first, because it may still read from the block freed below.
    bitmap_.reset();
    if (buffer_ != nullptr) {
        ::GlobalUnlock(buffer_);
        ::GlobalFree(buffer_);
        buffer_ = nullptr;
    }
}

}  // namespace glyphard
